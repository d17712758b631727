#!/bin/bash
# The installed program, as a user of the prefix finds it: every file in its place, both
# programs' versions, a batch road on the installed samples, the menu entry and the metainfo
# as their validators read them, the manual pages and the bash completion saying every action
# and option of quarrix-batch's help.
# usage: InstalledFiles.sh SOURCE BUILD PREFIX VERSION GUI(ON|OFF)
set -u
source=$1 build=$2 prefix=$3 version=$4 gui=$5
faults=0
fault() {
  echo "FAULT: $*"
  faults=$((faults + 1))
}
expect_equal() {  # what, expected, actual
  [ "$2" = "$3" ] || fault "$1: expected \"$2\", got \"$3\""
}

share=$prefix/share
files="bin/quarrix-batch share/man/man1/quarrix-batch.1.gz
share/bash-completion/completions/quarrix-batch share/doc/quarrix/changelog.gz"
for sample in "$source"/samples/*; do files="$files share/quarrix/samples/${sample##*/}"; done
if [ "$gui" = ON ]; then
  files="$files bin/quarrix share/man/man1/quarrix.1.gz
share/applications/org.quarrix.Quarrix.desktop share/metainfo/org.quarrix.Quarrix.metainfo.xml
share/mime/packages/quarrix.xml"
  for size in 16 22 24 32 48 64 128 256; do
    files="$files share/icons/hicolor/${size}x$size/apps/quarrix.png"
  done
fi
for file in $files; do
  [ -f "$prefix/$file" ] || fault "not installed: $file"
done
for program in bin/quarrix-batch bin/quarrix; do
  [ -f "$prefix/$program" ] && { [ -x "$prefix/$program" ] || fault "$program cannot be run"; }
done
cmp -s "$source/samples/hills_dem.asc" "$share/quarrix/samples/hills_dem.asc" ||
  fault "the installed samples differ from the checkout's"

# The versions, from the build, with no display needed.
expect_equal "quarrix-batch --version" "quarrix-batch $version" \
  "$("$prefix/bin/quarrix-batch" --version)"
if [ "$gui" = ON ]; then
  expect_equal "quarrix --version" "quarrix $version" \
    "$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=none "$prefix/bin/quarrix" --version 2>&1)"
fi

# A road on the installed samples writes what the build writes from the checkout's.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && "$prefix/bin/quarrix-batch" --quiet \
  open-dem "$share/quarrix/samples/hills_cm_m4.raw" --as m4 --unit cm --pixel-size 25 \
  extract 10,20,109,219 save-dem installed --as asc --xmin 500000 --ymin 4100000 \
  save-image installed --as bmp) || fault "the road on the installed samples failed"
(cd "$scratch" && "$build/quarrix-batch" --quiet \
  open-dem "$source/samples/hills_cm_m4.raw" --as m4 --unit cm --pixel-size 25 \
  extract 10,20,109,219 save-dem built --as asc --xmin 500000 --ymin 4100000 \
  save-image built --as bmp) || fault "the road on the checkout's samples failed"
for suffix in asc bmp; do
  [ -s "$scratch/installed.$suffix" ] || fault "the road wrote no installed.$suffix"
  cmp -s "$scratch/installed.$suffix" "$scratch/built.$suffix" ||
    fault "installed.$suffix differs from what the build writes"
done

# The installed window program's dialogs start in the installed samples: a copy of the test
# program beside it finds them as the program does.
cp "$build/quarrix_tests" "$prefix/bin/quarrix_tests"
HOME=$scratch QUARRIX_INSTALLED_SAMPLES="$share/quarrix/samples" \
  "$prefix/bin/quarrix_tests" --gtest_filter=MainForm.TheFileDialogsStartInTheSamples \
  >"$scratch/samples.log" 2>&1 || { cat "$scratch/samples.log"; fault "the dialogs do not start in $share/quarrix/samples"; }
rm -f "$prefix/bin/quarrix_tests"

if [ "$gui" = ON ]; then
  desktop-file-validate "$share/applications/org.quarrix.Quarrix.desktop" >"$scratch/desktop.log" 2>&1 ||
    { cat "$scratch/desktop.log"; fault "desktop-file-validate refuses the menu entry"; }
  grep -q "^Icon=quarrix$" "$share/applications/org.quarrix.Quarrix.desktop" ||
    fault "the menu entry does not name the icon"
  appstreamcli validate --no-net "$share/metainfo/org.quarrix.Quarrix.metainfo.xml" >"$scratch/as.log" 2>&1 ||
    { cat "$scratch/as.log"; fault "appstreamcli refuses the metainfo"; }
  grep -q "<release version=\"$version\"" "$share/metainfo/org.quarrix.Quarrix.metainfo.xml" ||
    fault "the metainfo's release is not $version"
  for size in 16 256; do
    icon=$share/icons/hicolor/${size}x$size/apps/quarrix.png
    # The width and height of a PNG: bytes 16 to 23 of its header.
    expect_equal "size of $icon" "$(printf '%08x%08x' "$size" "$size")" \
      "$(od -An -tx1 -j16 -N8 "$icon" 2>/dev/null | tr -d ' \n')"
  done
fi

# The manual pages: read by man without a warning, with the build's version, and every action
# and option of the help of quarrix-batch and of each of its actions on the page.
for page in quarrix-batch quarrix; do
  gz=$share/man/man1/$page.1.gz
  [ -f "$gz" ] || continue
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fault "man warns about $page(1): $warnings"
  gzip -dc "$gz" | grep -q "^\.TH .*\"Quarrix $version\"" || fault "$page(1) is not of version $version"
done
complete_words() {  # the words of a command line; the last one is being typed
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
           _quarrix_batch; printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' \
    _ "$completion" "$@"
}
completion=$share/bash-completion/completions/quarrix-batch
page=$(gzip -dc "$share/man/man1/quarrix-batch.1.gz" | sed 's/\\-/-/g; s/\\f[BIRP]//g')
says() { printf '%s\n' "$page" | grep -qwF -- "$1"; }
help=$("$build/quarrix-batch" --help)
general=$(printf '%s\n' "$help" | grep -o -- '^ *-[-a-z]*' | sort -u)
for word in $general; do
  says "$word" || fault "quarrix-batch(1) does not say $word"
done
actions=$(printf '%s\n' "$help" | sed -n '/^Actions:/,/^$/p' | awk '$1 ~ /^[a-z]/ { print $1 }')
[ -n "$actions" ] || fault "no action found in quarrix-batch --help"
offered=" $(complete_words quarrix-batch '')"
for action in $actions; do
  says "$action" || fault "quarrix-batch(1) does not say $action"
  [[ $offered == *" $action "* ]] || fault "the bash completion does not offer $action"
  options=" $(complete_words quarrix-batch "$action" --)"
  for option in $("$build/quarrix-batch" "$action" --help | grep -o -- '--[a-z-]*' | sort -u) $general; do
    says "$option" || fault "quarrix-batch(1) does not say $option"
    [ "$option" = -h ] || [[ $options == *" $option "* ]] ||
      fault "the bash completion does not offer $option after $action"
  done
done
for code in 0 1 2 129 130 143; do
  printf '%s\n' "$page" | sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' | grep -q "\b$code\b" ||
    fault "quarrix-batch(1) says nothing of exit code $code"
done

# The completion at work, in bash as a user's shell loads it.
expect_equal "completion of an action" "save-dem save-image " "$(complete_words quarrix-batch save)"
expect_equal "completion of an option of open-dem" "--pixel-size " \
  "$(complete_words quarrix-batch open-dem a.raw --p)"
expect_equal "completion of save-dem's kinds" "m2 m4 " \
  "$(complete_words quarrix-batch open-dem a.asc --as asc save-dem b --as m)"
expect_equal "completion of a transfer's save" "asc bmp raw " \
  "$(complete_words quarrix-batch transfer image a.bmp --as bmp b --to '')"
expect_equal "completion of a unit" "cm " "$(complete_words quarrix-batch open-dem a --unit c)"

[ "$faults" -eq 0 ] && echo "every installed file in place and right"
exit $((faults > 0))
