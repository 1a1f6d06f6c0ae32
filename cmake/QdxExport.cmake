# libqdx-rtl and libqdx-vcl are shared libraries by default, so that a host, the form designer's
# plug-in and a form loaded at run time all reach one copy of every class (one meta-object, one
# type for qobject_cast). QDX_SHARED_LIBS=OFF builds them static, as before.
option(QDX_SHARED_LIBS "Build libqdx-rtl and libqdx-vcl as shared libraries" ON)
if(QDX_SHARED_LIBS)
  set(QDX_LIBRARY_TYPE SHARED)
else()
  set(QDX_LIBRARY_TYPE STATIC)
endif()

# A shared library exports the qdx namespace, as listed in qdx-exports.map; the rest is hidden.
# The rule sits in the link, not in the sources: the objects are those of the static build
# (position-independent already), so a switch between the two rebuilds nothing but the links.
function(qdx_library_export target)
  set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  if(QDX_SHARED_LIBS)
    set(map "${PROJECT_SOURCE_DIR}/cmake/qdx-exports.map")
    target_link_options(${target} PRIVATE "LINKER:--version-script=${map}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${map}")
  endif()
endfunction()
