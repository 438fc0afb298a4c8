# The editor windows read and write the memory image and the alignment image
# only through their data libraries' record functions: no window file (the
# editors' frm_* files and the frame) indexes either image itself, nor reads
# or writes an image element by row and byte (Img_Byte, Img_Set).
#   cmake -DEDITORS_DIR=<src/editors> -P image_access.cmake
file(GLOB windows "${EDITORS_DIR}/*/frm_*.cpp" "${EDITORS_DIR}/*/frm_*.h" "${EDITORS_DIR}/editor_window.cpp"
     "${EDITORS_DIR}/editor_window.h")
list(LENGTH windows count)
if(count LESS 8)
  message(FATAL_ERROR "only ${count} window files found under ${EDITORS_DIR}")
endif()
set(faults "")
foreach(f IN LISTS windows)
  file(STRINGS "${f}" hits REGEX "(Radio_Image|Adj_Image)[ \t]*\\[|Img_(Byte|Set)[ \t]*\\(")
  foreach(h IN LISTS hits)
    get_filename_component(name "${f}" NAME)
    string(STRIP "${h}" h)
    string(APPEND faults "\n  ${name}: ${h}")
  endforeach()
endforeach()
if(NOT "${faults}" STREQUAL "")
  message(FATAL_ERROR "a window indexes the image instead of calling its records:${faults}")
endif()
