# The pane benchmark paints the real window, off screen.
if(TARGET zepqt)
  target_link_libraries(spectrum_pane_bench PRIVATE zepqt)
endif()
