#!/usr/bin/env bash
# The desktop picture that Tessarin is shown over on a virtual display (the
# README screenshots and tools/run.sh), so that the see-through frame shows
# the picture through it instead of a black box on a black screen.
#
#   source tools/desktop-picture.sh
#   tessarin_draw_desktop_picture FILE.png       # draws it (ImageMagick), 1280x1024
#   tessarin_show_desktop_picture FILE.png       # shows it on $DISPLAY's root window,
#                                                # scaled to the screen; fails if it
#                                                # does not arrive there
#
# A dusk sky over hills, with a title. Drawn in a 1280x1024 design space;
# the same ImageMagick draws the same bytes.

# A point inside the sun, where the picture has a flat colour.
TESSARIN_DESKTOP_SAMPLE_X=760
TESSARIN_DESKTOP_SAMPLE_Y=420

tessarin_draw_desktop_picture() {
    local out=$1
    convert -size 1280x1024 -define gradient:angle=160 gradient:'#16324f'-'#8fc1d4' \
        -fill 'rgba(255,255,255,0.10)' -draw 'circle 180,160 180,260' \
        -draw 'circle 1040,220 1040,300' -draw 'circle 640,90 640,130' -draw 'circle 900,520 900,560' \
        -fill '#ffd27f' -draw 'circle 760,420 760,480' \
        -fill '#3d8b74' -draw 'polygon 0,700 220,560 430,650 640,520 900,640 1280,540 1280,1024 0,1024' \
        -fill '#2a6b5a' -draw 'polygon 0,800 300,690 560,780 820,700 1100,790 1280,740 1280,1024 0,1024' \
        -fill '#1f4f45' -draw 'polygon 0,900 260,830 520,880 800,820 1080,890 1280,860 1280,1024 0,1024' \
        -font IPAPGothic -fill 'rgba(255,255,255,0.85)' -pointsize 64 -annotate +70+140 'Tessarin' \
        -pointsize 26 -annotate +74+186 '画面の一部を、そのまま。 A frame for the screen.' \
        -alpha off -depth 8 "$out"
}

tessarin_show_desktop_picture() {
    local picture=$1 size width height shown sample_x sample_y
    size="$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*x[0-9]*\) pixels.*/\1/p')"
    [[ -n "$size" ]] || { echo "desktop-picture: cannot read the screen size of $DISPLAY" >&2; return 1; }
    width=${size%x*}
    height=${size#*x}
    shown="${picture%.png}-${size}.png"
    if [[ "$size" == 1280x1024 ]]; then
        cp "$picture" "$shown"
    else
        convert "$picture" -resize "${size}!" -alpha off -depth 8 "$shown"
    fi
    # display sets the root window's background and exits with status 1 even
    # then: look at the root window instead.
    display -window root "$shown" >/dev/null 2>&1 || true
    sample_x=$((TESSARIN_DESKTOP_SAMPLE_X * width / 1280))
    sample_y=$((TESSARIN_DESKTOP_SAMPLE_Y * height / 1024))
    local want have
    want="$(convert "$shown" -alpha off -depth 8 -format "%[pixel:p{$sample_x,$sample_y}]" info:)"
    have="$(import -window root png:- 2>/dev/null |
        convert - -alpha off -depth 8 -format "%[pixel:p{$sample_x,$sample_y}]" info: 2>/dev/null ||
        true)"
    rm -f "$shown"
    if [[ "$want" != "$have" ]]; then
        echo "desktop-picture: the picture did not reach the root window of $DISPLAY" \
            "(at $sample_x,$sample_y: want $want, have ${have:-nothing})" >&2
        return 1
    fi
}
