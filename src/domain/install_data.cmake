# Lays the program's data out in the build tree as in an installation:
# option.cfg, Themes/face.xml, Themes/default.zip and the compiled catalogues
# in Language/<name>/ and Themes/<name>/.
set(relumo_install_dir ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
set(relumo_skin_dir ${PROJECT_SOURCE_DIR}/skin)
set(relumo_po_dir ${PROJECT_SOURCE_DIR}/po)

find_program(MSGFMT_EXECUTABLE msgfmt REQUIRED)
find_program(ZIP_EXECUTABLE zip REQUIRED)

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/option.cfg ${relumo_install_dir}/option.cfg COPYONLY)
configure_file(${relumo_skin_dir}/face.xml ${relumo_install_dir}/Themes/face.xml COPYONLY)

file(GLOB_RECURSE skin_pictures CONFIGURE_DEPENDS RELATIVE ${relumo_skin_dir}
  ${relumo_skin_dir}/application/*.png ${relumo_skin_dir}/image/*.png)
list(SORT skin_pictures)
set(skin_picture_paths ${skin_pictures})
list(TRANSFORM skin_picture_paths PREPEND ${relumo_skin_dir}/)
add_custom_command(
  OUTPUT ${relumo_install_dir}/Themes/default.zip
  COMMAND ${CMAKE_COMMAND} -E rm -f ${relumo_install_dir}/Themes/default.zip
  COMMAND ${ZIP_EXECUTABLE} -q -X ${relumo_install_dir}/Themes/default.zip ${skin_pictures}
  WORKING_DIRECTORY ${relumo_skin_dir}
  DEPENDS ${skin_picture_paths}
  COMMENT "Zipping the theme pictures into Themes/default.zip")

set(catalogues)
file(GLOB po_files CONFIGURE_DEPENDS ${relumo_po_dir}/*.po)
foreach(po ${po_files})
  get_filename_component(language ${po} NAME_WE)
  foreach(prefix Language Themes)
    set(mo ${relumo_install_dir}/${prefix}/${language}/language.mo)
    add_custom_command(
      OUTPUT ${mo}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${relumo_install_dir}/${prefix}/${language}
      COMMAND ${MSGFMT_EXECUTABLE} --check -o ${mo} ${po}
      DEPENDS ${po}
      COMMENT "Compiling ${prefix}/${language}/language.mo")
    list(APPEND catalogues ${mo})
  endforeach()
endforeach()

add_custom_target(relumo_data ALL DEPENDS ${relumo_install_dir}/Themes/default.zip ${catalogues})
