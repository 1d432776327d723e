# Removes the files listed in an install manifest, then the project's own directories they leave
# empty:  DESTDIR=... cmake -DMANIFEST=build/default/install_manifest.txt -P tools/uninstall.cmake
# The manifest holds the paths under the prefix; DESTDIR, as given to the install, goes before
# them.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (run make install first)")
endif()
file(STRINGS "${MANIFEST}" installed_files)
set(left_directories)
set(staging "$ENV{DESTDIR}")
foreach(listed_file ${installed_files})
  set(installed_file "${staging}${listed_file}")
  if(EXISTS "${installed_file}" OR IS_SYMLINK "${installed_file}")
    message(STATUS "Removing ${installed_file}")
    file(REMOVE "${installed_file}")
  endif()
  get_filename_component(directory "${installed_file}" DIRECTORY)
  list(APPEND left_directories "${directory}")
endforeach()
# Only directories named after the project are ours to remove (share/tollervane/teams and its
# parent, share/doc/tollervane); bin and the manual sections stay.
list(REMOVE_DUPLICATES left_directories)
foreach(directory ${left_directories})
  while(directory MATCHES "/tollervane(/[^/]+)?$")
    file(GLOB entries "${directory}/*")
    if(entries OR NOT IS_DIRECTORY "${directory}")
      break()
    endif()
    file(REMOVE_RECURSE "${directory}")
    get_filename_component(directory "${directory}" DIRECTORY)
  endwhile()
endforeach()
