# The pages run over the label sheet example's job.
target_link_libraries(${BENCH_TARGET} PRIVATE label_sheet_job)
