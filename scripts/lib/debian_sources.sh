# Sourced by the scripts that build libraries from Debian's own source
# packages (windows_prefix.sh, web_prefix.sh): dpkg-source applies Debian's
# patches, its security fixes among them.
#
# The sources come from the machine's own Debian archive only, through a
# private apt source list that names the same suites as deb-src and trusts
# Debian's archive keyring alone; /etc/apt is never written to. apt checks
# every downloaded file against the signed index (dpkg-source's own
# signature check of the .dsc then warns only for want of the developers'
# keyring, which it may). Everything lies in the folder $sources: the
# downloads, apt's private lists and the logs.

# One "URI SUITE COMPONENTS" line for each suite the machine installs from,
# read from its deb822 .sources files and one-line lists; only sources that
# Debian's archive keyring signs (or that name no keyring, as the default
# sources.list does).
machine_suites() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk '
      function flush(  n, m, i, j, s, u) {
        if (types ~ /(^| )deb( |$)/ && enabled != "no" && (signed == "" || signed ~ /debian-archive-keyring/)) {
          n = split(suites, s, " "); m = split(uris, u, " ")
          for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) print u[j], s[i], components
        }
        types = uris = suites = components = signed = enabled = ""
      }
      /^#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^[ \t]/ { next }
      {
        key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, ""); value = $0
        if (key == "types") types = value
        else if (key == "uris") uris = value
        else if (key == "suites") suites = value
        else if (key == "components") components = value
        else if (key == "signed-by") signed = value
        else if (key == "enabled") enabled = tolower(value)
      }
      END { flush() }' "$file"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk '
      $1 != "deb" { next }
      {
        i = 2; options = ""
        if ($2 ~ /^\[/) { while (i < NF && $i !~ /\]$/) options = options " " $(i++); options = options " " $(i++) }
        if (options ~ /signed-by=/ && options !~ /debian-archive-keyring/) next
        line = $i " " $(i + 1)
        for (k = i + 2; k <= NF; k++) line = line " " $k
        print line
      }' "$file"
  done
}

# Writes the private source list and sets apt_options; two builds at once
# (a test run and a developer's) take turns, through a lock held until the
# script ends.
use_private_source_list() {
  mkdir -p "$sources/apt/lists/partial" "$sources/apt/cache/archives/partial" "$sources/logs"
  exec 9>"$sources/lock"
  flock 9
  apt_options=(-o Dir::Etc::SourceList="$sources/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$sources/apt/lists" -o Dir::Cache="$sources/apt/cache")
  # As root apt hands its downloads to the _apt user, who cannot enter root's
  # home where the cache lies; another user's apt downloads as that user anyway.
  [ "$(id -u)" -eq 0 ] && apt_options+=(-o APT::Sandbox::User=root)
  local suites
  suites=$(machine_suites | sort -u)
  [ -n "$suites" ] || die "found no Debian archive in /etc/apt to fetch the sources from"
  while read -r uri suite components; do
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $suite $components"
  done <<<"$suites" >"$sources/apt/sources.list"
}

# Sets uris (every file apt would fetch for the packages) and dsc_files
# (their .dsc files, which name each package's newest version in the
# machine's suites, a security update included).
find_sources() {
  uris=$(apt-get -qq "${apt_options[@]}" source --print-uris "$@" 2>/dev/null) ||
    die "apt-get source --print-uris $* failed"
  dsc_files=$(awk '$2 ~ /\.dsc$/ { print $2 }' <<<"$uris")
  [ "$(wc -l <<<"$dsc_files")" -eq $# ] || die "not every source package was found: $*"
}

# Whether $prefix was built from RECIPE (the script's own record of what it
# builds from) and the newest versions of the source packages named; sets
# stamp, the record of what it is to be built from. Without the network a
# prefix of the same recipe is kept, as is said.
prefix_is_current() {
  local recipe=$1 stamp_of_prefix
  shift
  stamp_of_prefix=$(cat "$prefix/versions.txt" 2>/dev/null || true)
  if ! apt-get -qq --error-on=any "${apt_options[@]}" update >"$sources/logs/apt-update.log" 2>&1; then
    if [ -n "$stamp_of_prefix" ] && [ "$(grep -v '^source ' <<<"$stamp_of_prefix")" = "$recipe" ]; then
      echo "$(basename "$0"): could not look for newer Debian sources (see $sources/logs/apt-update.log);" \
        "keeping the libraries in $prefix" >&2
      return 0
    fi
    cat "$sources/logs/apt-update.log" >&2
    die "could not read Debian's source index"
  fi
  find_sources "$@"
  stamp="$recipe"$'\n'"$(sed -E 's/^([^_]+)_(.*)\.dsc$/source \1 \2/' <<<"$dsc_files")"
  [ "$stamp" = "$stamp_of_prefix" ]
}

# Fetches what is not there yet (apt checks the files it keeps too) and
# drops the files of versions no longer wanted.
fetch_sources() {
  (cd "$sources" && apt-get -qq "${apt_options[@]}" source --download-only "$@") \
    >"$sources/logs/apt-source.log" 2>&1 || { cat "$sources/logs/apt-source.log" >&2; die "could not fetch the sources"; }
  local wanted file
  wanted=$(awk '{ print $2 }' <<<"$uris")
  for file in "$sources"/*; do
    if [ -f "$file" ] && [ "$(basename "$file")" != lock ] && ! grep -qxF "$(basename "$file")" <<<"$wanted"; then
      rm -f "$file"
    fi
  done
}

# A folder to build in, $work, removed when the script ends.
make_work_folder() {
  work=$(mktemp -d "$sources/work.XXXXXX")
  trap 'rm -rf "$work"' EXIT
}

# Unpacks a fetched package into FOLDER/PACKAGE.
unpack_source() {
  local package=$1 folder=$2 dsc
  dsc=$(grep "^${package}_" <<<"$dsc_files")
  dpkg-source -x "$sources/$dsc" "$folder/$package" >"$sources/logs/$package-unpack.log" 2>&1 ||
    { cat "$sources/logs/$package-unpack.log" >&2; die "dpkg-source could not unpack $dsc"; }
}

# Empties $prefix for a new build, when this script made it (MARKER is the
# file it leaves there): VARIABLE, the setting that chose the folder, may
# name any.
empty_prefix() {
  local marker=$1 variable=$2
  if [ -e "$prefix" ] && [ ! -e "$prefix/$marker" ] && [ -n "$(ls -A "$prefix")" ]; then
    die "$prefix is not empty and was not made by this script: choose another $variable"
  fi
  rm -rf "$prefix"
  mkdir -p "$prefix"
  touch "$prefix/$marker"
  build_start=$(date +%s.%N)
}

# Runs one library's build, its output in a log shown only on failure, and
# notes the time it took in times.
times=()
timed() {
  local name=$1 log="$sources/logs/$1.log" start end
  shift
  start=$(date +%s.%N)
  "$@" >"$log" 2>&1 || { tail -n 60 "$log" >&2; die "building $name failed (the whole log: $log)"; }
  end=$(date +%s.%N)
  times+=("$name $(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f", e - s }') s")
}

# Configures, builds and installs into $prefix one library of a CMake
# project, with $toolchain and the options given.
cmake_library() {
  local name=$1 source=$2
  shift 2
  cmake -S "$source" -B "$work/build-$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" &&
    cmake --build "$work/build-$name" &&
    cmake --install "$work/build-$name"
}

# Records what the prefix was built from and how long it took, and says so
# with WHAT was built.
finish_prefix() {
  local what=$1 summary
  times+=("all $(awk -v s="$build_start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }') s")
  printf '%s\n' "${times[@]}" >"$prefix/build-times.txt"
  echo "$stamp" >"$prefix/versions.txt"
  summary=$(printf '%s, ' "${times[@]}")
  echo "Built $what: ${summary%, }" >&2
}
