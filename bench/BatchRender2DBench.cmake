# The batched view beside the renderer and a hand-written vertex-array loop, in one program.
# It writes its texture with SDL2_image.
find_package(SDL2_image REQUIRED)
add_executable(orrivane_batch_render_bench ${CMAKE_CURRENT_LIST_DIR}/BatchRender2DBench.cpp)
# The view's vertex comes from the framework's private headers beside the renderers.
target_include_directories(orrivane_batch_render_bench PRIVATE ${PROJECT_SOURCE_DIR}/source)
target_link_libraries(orrivane_batch_render_bench PRIVATE orrivane orrivane_entry orrivane_bench_support
    SDL2_image::SDL2_image)
orrivane_set_warnings(orrivane_batch_render_bench)
