# Where a script of scripts/lib builds libraries once for a build of another
# kind: the folder the environment variable VARIABLE names when it is set,
# else FOLDER in the user's cache folder, as those scripts choose it.
function(vp_cache_prefix result variable folder)
  if(DEFINED ENV{${variable}})
    set(${result} "$ENV{${variable}}" PARENT_SCOPE)
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(${result} "$ENV{XDG_CACHE_HOME}/vibrated-pendulum/${folder}" PARENT_SCOPE)
  else()
    set(${result} "$ENV{HOME}/.cache/vibrated-pendulum/${folder}" PARENT_SCOPE)
  endif()
endfunction()
