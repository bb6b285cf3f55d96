# The include check, run as a test: every library of src/ (and the program)
# includes only headers of its own folder and of the libraries it links, and
# links itself no library whose headers none of its files include. A header
# of a library it does not link builds only by accident of the include path
# and breaks the order in which the subsystems stand on each other; a link
# that no include uses hides that order.
#   cmake -DMANIFEST=<file> -DSOURCE_DIR=<src> -P IncludeCheck.cmake
# The manifest (written by the top-level CMakeLists.txt) has lines
#   folder|library|its folder under src/
#   target|name|its files under src/|the libraries it links|all it reaches
# with the items of a list field separated by commas.
cmake_minimum_required(VERSION 3.25)

function(field line index out)
  string(REPLACE "|" ";" fields "${line}")
  list(GET fields ${index} value)
  string(REPLACE "," ";" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

file(STRINGS ${MANIFEST} lines)
set(targets "")
foreach(line ${lines})
  field("${line}" 0 kind)
  field("${line}" 1 name)
  if(kind STREQUAL "folder")
    field("${line}" 2 folder)
    set(owner_of_${folder} ${name})
  else()
    list(APPEND targets ${name})
    field("${line}" 2 files_of_${name})
    field("${line}" 3 direct_of_${name})
    field("${line}" 4 all_of_${name})
  endif()
endforeach()

set(faults "")
foreach(name ${targets})
  set(used "")
  foreach(file ${files_of_${name}})
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(include ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${include}")
      if(NOT EXISTS ${SOURCE_DIR}/${header})
        continue()  # a file of the build folder (moc), or one beside the file
      endif()
      get_filename_component(folder ${header} DIRECTORY)
      if(NOT DEFINED owner_of_${folder})
        list(APPEND faults "${file} (${name}): \"${header}\" is in no library's folder")
        continue()
      endif()
      set(owner ${owner_of_${folder}})
      list(APPEND used ${owner})
      if(NOT owner STREQUAL name AND NOT owner IN_LIST all_of_${name})
        list(APPEND faults "${file} (${name}): \"${header}\" belongs to ${owner}, which ${name} does not link")
      endif()
    endforeach()
  endforeach()
  foreach(link ${direct_of_${name}})
    if(NOT link IN_LIST used)
      list(APPEND faults "${name} links ${link}, whose headers none of its files include")
    endif()
  endforeach()
endforeach()

list(LENGTH targets count)
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes and links that do not agree:\n${text}")
endif()
message(STATUS "The includes of ${count} libraries and programs stay within what each links, and each link is used")
