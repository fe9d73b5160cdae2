# Which library a source file belongs to is decided by where it lives, so that adding a file
# never means editing a list:
#   - anything under a folder named `ui/`, and everything in src/controls and src/main_menu,
#     belongs to the UI library (Qt Widgets, Qt D-Bus);
#   - src/main.cpp is the application;
#   - every other source under src/ belongs to the core library (Qt Core, ICU, spdlog, libplist).
function(tavrin_collect_sources root core_out ui_out)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS
       "${root}/*.cpp" "${root}/*.h" "${root}/*.ui" "${root}/*.qrc" "${root}/*.proto")
  set(core "")
  set(ui "")
  foreach(f IN LISTS all)
    file(RELATIVE_PATH rel "${root}" "${f}")
    if(rel STREQUAL "main.cpp")
      continue()
    elseif(rel MATCHES "(^|/)ui/" OR rel MATCHES "^(controls|main_menu)/")
      list(APPEND ui "${f}")
    else()
      list(APPEND core "${f}")
    endif()
  endforeach()
  set(${core_out} "${core}" PARENT_SCOPE)
  set(${ui_out} "${ui}" PARENT_SCOPE)
endfunction()
