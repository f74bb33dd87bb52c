#// clang-format off
# (The first line keeps a formatter run over the folder away from this CMake file.)
# Files of this folder: logic into corvane_core, the network side into corvane_ui.
target_sources(corvane_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/answerbuffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/davaddress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/davxml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/occurrenceedits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/remotechanges.cpp
  ${CMAKE_CURRENT_LIST_DIR}/syncaccount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/syncplan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/syncstate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/syncstatus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/synctask.cpp
)
target_sources(corvane_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/caldavclient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calendardiscovery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/orderedrequests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/passwordstore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/syncaccountdialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/syncengine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/syncservice.cpp
)
find_package(Qt6Keychain REQUIRED)
target_link_libraries(corvane_ui PUBLIC Qt6Keychain::Qt6Keychain)
