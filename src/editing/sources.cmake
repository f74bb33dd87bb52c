#// clang-format off
# (The first line keeps a formatter run over the folder away from this CMake file.)
# Files of this folder: logic into corvane_core, windows and widgets into corvane_ui.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)

target_sources(corvane_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/namedtask.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quickadd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quickaddparser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quickaddtask.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quickaddwords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/speller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timeruler.cpp
)
target_link_libraries(corvane_core PUBLIC PkgConfig::HUNSPELL)
target_sources(corvane_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/completedtaskswindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/taskeditor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picklisteditor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spellcheckdialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timepopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timebox.cpp
)
