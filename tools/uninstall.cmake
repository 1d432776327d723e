# Removes the files listed in an install manifest, then those of the project's own directories
# that the install made and that are left empty:
#   DESTDIR=... cmake -DMANIFEST=build/default/install_manifest.txt -P tools/uninstall.cmake
# The manifest holds the paths under the prefix; DESTDIR, as given to the install, goes before
# them. The directories the install made are listed beside the manifest
# (tools/install_directories.cmake); a directory that was there before the install, and any
# directory not the project's own (bin, the manual sections, share), stays.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (run make install first)")
endif()
file(STRINGS "${MANIFEST}" installed_files)
set(staging "$ENV{DESTDIR}")
foreach(listed_file ${installed_files})
  set(installed_file "${staging}${listed_file}")
  if(EXISTS "${installed_file}" OR IS_SYMLINK "${installed_file}")
    message(STATUS "Removing ${installed_file}")
    file(REMOVE "${installed_file}")
  endif()
endforeach()

get_filename_component(manifest_directory "${MANIFEST}" DIRECTORY)
get_filename_component(manifest_name "${MANIFEST}" NAME)
string(REPLACE "install_manifest" "install_directories" list_name "${manifest_name}")
set(directory_list "${manifest_directory}/${list_name}")
if(NOT EXISTS "${directory_list}")
  return()
endif()
file(STRINGS "${directory_list}" made_directories)
# A directory sorts before those inside it: reversed, the deepest come first.
list(SORT made_directories)
list(REVERSE made_directories)
foreach(made ${made_directories})
  set(directory "${staging}${made}")
  if(NOT IS_DIRECTORY "${directory}" OR IS_SYMLINK "${directory}")
    continue()
  endif()
  file(GLOB entries "${directory}/*")
  if(NOT entries)
    message(STATUS "Removing the empty directory ${directory}")
    file(REMOVE_RECURSE "${directory}")
  endif()
endforeach()
