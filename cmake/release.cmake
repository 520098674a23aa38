# The portable release of the 32-bit build:
#   cmake --build --preset x86 --target release
# packs build/x86/Tessarin-<version>.zip with Tessarin.exe, tessarin-grab.exe,
# the read-me files, the licence and SHA256SUMS. The version comes from
# res/version.h, the version block's own source. The zip is written by
# tools/make_zip.py with fixed time stamps and permissions, so two builds of
# the same sources give the same bytes (the linker writes no time stamp into
# the executables either; see -Wl,--no-insert-timestamp above).

file(STRINGS ${PROJECT_SOURCE_DIR}/res/version.h tessarin_version_define
     REGEX "^#define TESSARIN_VERSION_TEXT \"[0-9]+(\\.[0-9]+)*\"")
if(NOT tessarin_version_define MATCHES "\"([0-9.]+)\"")
    message(FATAL_ERROR "res/version.h defines no TESSARIN_VERSION_TEXT \"n.n.n.n\"")
endif()
set(TESSARIN_VERSION ${CMAKE_MATCH_1})
# A new version in the header configures anew, so the zip's name follows it.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/res/version.h)

# The release is the 32-bit build, the one that starts on Windows XP.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)

    set(release_zip ${PROJECT_BINARY_DIR}/Tessarin-${TESSARIN_VERSION}.zip)
    set(release_packer ${PROJECT_SOURCE_DIR}/tools/make_zip.py)
    set(release_texts
        README-en.txt=${PROJECT_SOURCE_DIR}/dist/README-en.txt
        README-ja.txt=${PROJECT_SOURCE_DIR}/dist/README-ja.txt
        LICENSE.txt=${PROJECT_SOURCE_DIR}/LICENSE
    )
    set(release_text_arguments)
    set(release_text_files)
    foreach(entry ${release_texts})
        list(APPEND release_text_arguments --text ${entry})
        string(REGEX REPLACE "^[^=]*=" "" path ${entry})
        list(APPEND release_text_files ${path})
    endforeach()

    add_custom_command(
        OUTPUT ${release_zip}
        COMMAND ${Python3_EXECUTABLE} ${release_packer} ${release_zip}
                --sums SHA256SUMS
                --file Tessarin.exe=$<TARGET_FILE:Tessarin>
                --file tessarin-grab.exe=$<TARGET_FILE:tessarin-grab>
                ${release_text_arguments}
        DEPENDS Tessarin tessarin-grab ${release_packer} ${release_text_files}
        COMMENT "Packing Tessarin-${TESSARIN_VERSION}.zip"
        VERBATIM
    )
    add_custom_target(release DEPENDS ${release_zip})
endif()

# The 32-bit run of the tests (preset x86-tests) proves what users download:
# the zip must hold exactly the programs it ran.
if(TESSARIN_RELEASE_UNDER_TEST)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_test(NAME release_zip_holds_the_tested_programs
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_release_zip.py
                ${TESSARIN_RELEASE_UNDER_TEST}/Tessarin-${TESSARIN_VERSION}.zip
                Tessarin.exe=${TESSARIN_RELEASE_UNDER_TEST}/Tessarin.exe
                tessarin-grab.exe=${TESSARIN_RELEASE_UNDER_TEST}/tessarin-grab.exe)
    set_tests_properties(release_zip_holds_the_tested_programs PROPERTIES LABELS release)
endif()
