# A test file holds its own Q_OBJECT classes and includes their
# moc output as "<name>.moc". Such a file is given to moc without include
# paths: moc reads nothing from its headers that it needs, and following Qt's
# headers made it take over a second a file (AUTOMOC passes every include path).
function(quillet_moc_own_file target src)
  get_filename_component(name ${src} NAME_WE)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
  set(out ${dir}/${name}.moc)
  add_custom_command(OUTPUT ${out}
    COMMAND Qt6::moc ${src} -o ${out}
    DEPENDS ${src} Qt6::moc
    COMMENT "Running moc on ${name}.cpp"
    VERBATIM)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  target_sources(${target} PRIVATE ${out})
  target_include_directories(${target} PRIVATE ${dir})
endfunction()
