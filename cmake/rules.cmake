# The rules: units that need no Windows header (text, numbers and layout), kept
# in the rules/ folder beside the code that uses them. Included by the Windows
# build, by the native build of their unit tests (tests/native) and by the
# fuzz targets (fuzz/), so each of them compiles the same list; a Windows
# header in any of these fails the native builds.
#   tessarin_framework_rules  the framework's rules (they know nothing of Tessarin)
#   tessarin_capture_rules    what Tessarin and tessarin-grab share: the choice
#                             of DPI awareness call, the picture request's layout
#   tessarin_rules            the program's rules, on top of the framework's
#   tessarin_grab_rules       tessarin-grab's command line, choice of program and
#                             window, and numbered file names

get_filename_component(TESSARIN_RULES_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

add_library(tessarin_framework_rules STATIC
    ${TESSARIN_RULES_ROOT}/framework/rules/alpha_pixels.cpp
    ${TESSARIN_RULES_ROOT}/framework/rules/app_name.cpp
    ${TESSARIN_RULES_ROOT}/framework/rules/background_layout.cpp
    ${TESSARIN_RULES_ROOT}/framework/rules/colour_quantiser.cpp
    ${TESSARIN_RULES_ROOT}/framework/rules/decimal.cpp
    ${TESSARIN_RULES_ROOT}/framework/rules/encoder_match.cpp
    ${TESSARIN_RULES_ROOT}/framework/rules/file_filter.cpp
    ${TESSARIN_RULES_ROOT}/framework/rules/gif/gif_delay.cpp
    ${TESSARIN_RULES_ROOT}/framework/rules/gif/gif_frame_colours.cpp
    ${TESSARIN_RULES_ROOT}/framework/rules/gif/gif_frame_difference.cpp
    ${TESSARIN_RULES_ROOT}/framework/rules/gif/gif_lzw.cpp
    ${TESSARIN_RULES_ROOT}/framework/rules/gif/gif_writer.cpp
    ${TESSARIN_RULES_ROOT}/framework/rules/retry_delay.cpp
    ${TESSARIN_RULES_ROOT}/framework/rules/temporary_name.cpp
    ${TESSARIN_RULES_ROOT}/framework/rules/tooltip_layout.cpp
)
target_include_directories(tessarin_framework_rules PUBLIC ${TESSARIN_RULES_ROOT})

add_library(tessarin_capture_rules STATIC
    ${TESSARIN_RULES_ROOT}/capture/rules/dpi_awareness_rule.cpp
    ${TESSARIN_RULES_ROOT}/capture/rules/picture_request.cpp
)
target_include_directories(tessarin_capture_rules PUBLIC ${TESSARIN_RULES_ROOT})

add_library(tessarin_rules STATIC
    ${TESSARIN_RULES_ROOT}/about/rules/version_line.cpp
    ${TESSARIN_RULES_ROOT}/app/rules/debug_switch.cpp
    ${TESSARIN_RULES_ROOT}/frame/rules/frame_keys.cpp
    ${TESSARIN_RULES_ROOT}/frame/rules/icon_position.cpp
    ${TESSARIN_RULES_ROOT}/frame/rules/key_colour.cpp
    ${TESSARIN_RULES_ROOT}/frame/rules/placement.cpp
    ${TESSARIN_RULES_ROOT}/frame/rules/size_label.cpp
    ${TESSARIN_RULES_ROOT}/panel/rules/button_tips.cpp
    ${TESSARIN_RULES_ROOT}/panel/rules/grab_showing.cpp
)
target_link_libraries(tessarin_rules PUBLIC tessarin_framework_rules)

add_library(tessarin_grab_rules STATIC
    ${TESSARIN_RULES_ROOT}/grab/rules/exit_status.cpp
    ${TESSARIN_RULES_ROOT}/grab/rules/frame_fit.cpp
    ${TESSARIN_RULES_ROOT}/grab/rules/grab_options.cpp
    ${TESSARIN_RULES_ROOT}/grab/rules/numbered_name.cpp
    ${TESSARIN_RULES_ROOT}/grab/rules/panel_choice.cpp
    ${TESSARIN_RULES_ROOT}/grab/rules/window_choice.cpp
)
target_include_directories(tessarin_grab_rules PUBLIC ${TESSARIN_RULES_ROOT})
target_link_libraries(tessarin_grab_rules PUBLIC tessarin_framework_rules)
