#!/bin/bash
# The README's "At scale" examples with the installed program, on copies of the installed
# samples with a file among them that is no ASCII grid: GNU parallel's example on one machine
# as it is written, and scripts/slurm-batch.sh's tasks as a job array runs them, one task
# never run. Every good file has its zone, and the list of failures names the bad file (and
# the task that never ran) and nothing else.
# usage: AtScaleExample.sh SOURCE PREFIX
set -u
source=$1 prefix=$2
faults=0
fault() {
  echo "FAULT: $*"
  faults=$((faults + 1))
}

# The first ```sh block of the section.
example=$(awk '/^## At scale$/ { section = 1; next } section && /^## / { exit }
               section && /^```sh$/ { block = 1; next } block && /^```$/ { exit } block' \
          "$source/README.md")
[ -n "$example" ] || { echo "FAULT: no sh example in the README's At scale section"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/dems/north" "$scratch/dems/south"
samples=$prefix/share/quarrix/samples
good="dems/north/hills_dem.asc dems/north/second_dem.asc dems/south/third_dem.asc"
for dem in $good; do cp "$samples/hills_dem.asc" "$scratch/$dem"; done
printf 'ncols 3\nnrows two\n' >"$scratch/dems/south/broken_dem.asc"

cd "$scratch"
printf '%s\n' "$example" >example.sh
PATH=$prefix/bin:$PATH bash example.sh >example.out 2>example.err
for dem in $good; do
  zone=zones/$(basename "$dem" .asc).asc
  cmp -s "$zone" zones/hills_dem.asc || fault "$zone is not the zone of the sample"
done
[ "$(head -c 10 zones/hills_dem.asc)" = "ncols 160"$'\r' ] ||
  fault "the zone is not 160 columns wide: $(head -c 20 zones/hills_dem.asc)"
[ ! -e zones/broken_dem.asc ] || fault "a zone was written from the bad file"
[ "$(cat zones.failed)" = $'1\tdems/south/broken_dem.asc' ] ||
  fault "zones.failed is not the bad file alone: $(cat zones.failed)"
[ "$(cat example.out)" = "1 failed" ] || fault "the example printed: $(cat example.out)"
grep -q "broken_dem.asc" zones.err || fault "zones.err lacks the bad file's message: $(cat zones.err)"
[ "$(awk 'END { print NR }' zones.log)" = 5 ] || fault "zones.log does not record four runs"

# The job array: each task as Slurm starts it, in a clean folder; task 2 never runs.
cp zones/hills_dem.asc reference.asc
rm -rf zones && mkdir -p zones status
find dems -name '*.asc' | sort >dems.txt
count=$(wc -l <dems.txt)
for task in $(seq 1 "$count"); do
  [ "$task" = 2 ] && continue
  SLURM_ARRAY_TASK_ID=$task PATH=$prefix/bin:$PATH bash "$source/scripts/slurm-batch.sh" \
    dems.txt status -- open-dem {} --as asc extract 40,60,139,219 save-dem 'zones/{/.}' --as asc \
    2>>slurm.err
done
bash "$source/scripts/slurm-batch.sh" --failed dems.txt status >slurm.failed
code=$?
[ "$code" = 1 ] || fault "--failed exited with $code, not 1"
expected=$(printf '1\tdems/south/broken_dem.asc\nnone\t%s' "$(sed -n 2p dems.txt)")
[ "$(sort slurm.failed)" = "$(printf '%s\n' "$expected" | sort)" ] ||
  fault "the job array's failures are not the bad file and task 2: $(cat slurm.failed)"
for dem in $(sed -n '1p;3,$p' dems.txt); do
  [ "$dem" = dems/south/broken_dem.asc ] && continue
  cmp -s "zones/$(basename "$dem" .asc).asc" reference.asc || fault "the task of $dem wrote no zone"
done

[ "$faults" -eq 0 ] && echo "every zone written, every failure listed"
exit $((faults > 0))
