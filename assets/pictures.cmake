# The pictures both programs show, by name (NAME.png and NAME@2x.png in
# assets/), and the window icon's 1x sizes; the 1x drawings are decoded at
# build time into baked_pictures (baked_pictures.h).
set(planner_pictures
  main_background notice_background ok_idle ok_hot
  plus_idle plus_hot minus_idle minus_hot close_idle close_hot
  portrait_berserker portrait_mage portrait_dragon_knight portrait_holy_archer
  targets_background apply_idle apply_hot copy_plan_idle copy_plan_hot switch_off switch_on)
set(planner_icon_pictures icon_16 icon_32 icon_48 icon_64)

# planner_bake_command(OUTPUT TOOL TOOL_TARGET NAMES...): the custom command
# that writes OUTPUT, the C++ source of baked_pictures, with TOOL (the path
# of bake_pictures, made by TOOL_TARGET) from assets/NAME.png for each name.
function(planner_bake_command output tool tool_target)
  set(args)
  set(inputs)
  foreach(picture IN LISTS ARGN)
    list(APPEND args ${picture}=${PROJECT_SOURCE_DIR}/assets/${picture}.png)
    list(APPEND inputs ${PROJECT_SOURCE_DIR}/assets/${picture}.png)
  endforeach()
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${tool} ${output} ${args}
    DEPENDS ${tool_target} ${inputs}
    COMMENT "Decoding the 1x pictures into raw pixels"
    VERBATIM)
  # Pixels as string literals, far longer than the 64 KiB ISO C++ promises;
  # GCC and Clang take them.
  set_source_files_properties(${output} PROPERTIES COMPILE_OPTIONS "-Wno-overlength-strings")
endfunction()
