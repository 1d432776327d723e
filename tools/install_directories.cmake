# Run by the install before it puts anything in place (see install(CODE) in CMakeLists.txt):
# writes which of the project's own directories, PROJECT_DIRECTORIES under the prefix, the
# install makes, one a line, for tools/uninstall.cmake: those that do not exist yet, and those
# that an earlier install to the same place made and that are there still. The list stands
# beside the install manifest and is named after it: install_directories.txt, or
# install_directories_COMPONENT.txt for an install of one component. Like the manifest it holds
# the paths under the prefix, without DESTDIR.
if(CMAKE_INSTALL_COMPONENT)
  set(list_file "${BINARY_DIR}/install_directories_${CMAKE_INSTALL_COMPONENT}.txt")
else()
  set(list_file "${BINARY_DIR}/install_directories.txt")
endif()
set(made_earlier)
if(EXISTS "${list_file}")
  file(STRINGS "${list_file}" made_earlier)
endif()
set(made_directories)
foreach(relative ${PROJECT_DIRECTORIES})
  if(IS_ABSOLUTE "${relative}")
    set(directory "${relative}")
  else()
    set(directory "${CMAKE_INSTALL_PREFIX}/${relative}")
  endif()
  list(FIND made_earlier "${directory}" earlier)
  if(NOT IS_DIRECTORY "$ENV{DESTDIR}${directory}" OR earlier GREATER_EQUAL 0)
    list(APPEND made_directories "${directory}")
  endif()
endforeach()
list(JOIN made_directories "\n" lines)
file(WRITE "${list_file}" "${lines}\n")
