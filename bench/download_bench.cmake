# The download benchmark runs the simulated generator as a program and loads
# the fake VISA library.
target_link_libraries(download_bench PRIVATE fg81xsim)
add_dependencies(download_bench fg81x-sim fg81x-visa-sim)
target_compile_definitions(download_bench PRIVATE FG81X_SIM_PROGRAM="$<TARGET_FILE:fg81x-sim>"
                                                        FG81X_VISA_SIM_LIBRARY="$<TARGET_FILE:fg81x-visa-sim>")
