# The previews beside the editor and their pages, over the label sheet example's job.
qdx_bench_sources(preview_edit_step.cpp preview_pages.cpp opened_drawing.cpp preview_steps.cpp)
target_link_libraries(${BENCH_TARGET} PRIVATE qdx-vcl label_sheet_job)
