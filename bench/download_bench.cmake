# The download benchmark runs the simulated generator as a program.
target_link_libraries(download_bench PRIVATE fg81xsim)
add_dependencies(download_bench fg81x-sim)
target_compile_definitions(download_bench PRIVATE FG81X_SIM_PROGRAM="$<TARGET_FILE:fg81x-sim>")
