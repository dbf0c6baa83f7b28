# The page's diagram workers encode PNG with libpng and zlib, which
# scripts/lib/web_prefix.sh builds from Debian's sources into a prefix:
# VP_WEB_PREFIX when set, else a cache folder outside the build tree, as that
# script chooses. Included by the page's build, so that an existing build
# folder finds them too.
include(${CMAKE_CURRENT_LIST_DIR}/cache_prefix.cmake)
vp_cache_prefix(vp_web_prefix VP_WEB_PREFIX web-prefix)
if(NOT EXISTS "${vp_web_prefix}/versions.txt")
  message(FATAL_ERROR "The page's libraries are not built in ${vp_web_prefix}: run scripts/lib/web_prefix.sh")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${vp_web_prefix}")
