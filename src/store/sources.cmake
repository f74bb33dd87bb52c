#// clang-format off
# (The first line keeps a formatter run over the folder away from this CMake file.)
# Files of this folder: logic into corvane_core, windows and widgets into corvane_ui.
target_sources(corvane_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/atomicfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/badcopy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/categoryfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/completedhistory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dateformats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/daynumber.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dayview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filewatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filewriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/halfwritten.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linkedfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linkedtaskfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/programfolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/routines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/taskfileread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/taskmerge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/taskrules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/taskstore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/taskstorefiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tasktable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textcodec.cpp
)
target_sources(corvane_ui PRIVATE
)
