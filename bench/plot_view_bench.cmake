# The plot benchmark paints the real window, off screen.
if(TARGET zepqt)
  target_link_libraries(plot_view_bench PRIVATE zepqt)
endif()
