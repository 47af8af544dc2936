# The Debian package "nalvic", built by `cmake --build <dir> --target package`
# from the tree that the install rules lay out under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nalvic)
set(CPACK_PACKAGE_VENDOR "The Nalvic authors")
set(CPACK_PACKAGE_CONTACT "The Nalvic authors <nalvic@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese desktop tool to replace, insert and shuffle text")
set(CPACK_PACKAGE_DESCRIPTION
    "Nalvic文本处理工具 (Nalvic Text Tool) works on a pasted text on four pages
of one window: it replaces every occurrence of a text, adds a prefix and a
suffix to the whole text or to every line, shuffles the characters of a text
or composes random words from them, and keeps texts at hand in nine scratch
boxes. Texts are processed as GBK bytes; every character comes back unchanged.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${NALVIC_SITE_ADDRESS}/")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the programs link (found by dpkg-shlibdeps), and Qt's own
# Chinese texts, which the program loads at every start.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
# Fonts for Chinese text, for colour emoji and for the CJK extensions.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei, fonts-noto-color-emoji, fonts-hanazono")

include(CPack)
