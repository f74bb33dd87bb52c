#// clang-format off
# (The first line keeps a formatter run over the folder away from this CMake file.)
# Files of this folder: logic into corvane_core, windows and widgets into corvane_ui.
target_sources(corvane_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/commandline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/endsignals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/instanceprotocol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layoutvalues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/translations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/updatereminder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/usersocket.cpp
)
target_sources(corvane_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/aboutdialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/addcommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/alarmcontroller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calendarpane.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dragdrop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/endingprompter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/holidaycommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interchangecommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainwindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainnavigation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainlayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainoptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/maintenancecommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainoutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainsync.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quickaddbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/singleinstance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/synccommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/taskcommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tray.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windowlessrun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windowactions.cpp
)
