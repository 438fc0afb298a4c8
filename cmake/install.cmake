# What `cmake --install` puts under its prefix: the program with its desktop
# entry and icon (component "program"), and the simulated radio for trying
# the program without a radio (component "radiosim").
include(GNUInstallDirs)

install(TARGETS cv-r47x RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/cv-r47x.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/cv-r47x.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT program)

install(TARGETS radiosim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT radiosim)
