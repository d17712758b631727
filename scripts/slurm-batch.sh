#!/bin/bash
# One quarrix-batch run per raster of a list, as a Slurm job array: task N takes line N.
#
#   find dems -name '*.asc' > dems.txt
#   mkdir -p zones status
#   sbatch --array=1-$(wc -l < dems.txt)%100 scripts/slurm-batch.sh dems.txt status -- \
#     open-dem {} --as asc extract 40,60,139,219 save-dem zones/{/.} --as asc
#   scripts/slurm-batch.sh --failed dems.txt status    # once the array is over
#
# In the arguments after --, {} stands for the raster's path and {/.} for its name without
# the folder and the last suffix. Each task writes its exit code and the path in STATUS/N.
# --failed lists, one a line, the code and the path of every raster whose run failed, or
# "none" for one whose task never ended (cancelled, out of time, lost with its node), and
# exits with 1 when there is any.
#SBATCH --job-name=quarrix-batch
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
set -u

usage() {
  echo "usage: sbatch --array=1-COUNT $0 LIST STATUS -- QUARRIX-BATCH-ARGUMENTS" >&2
  echo "       $0 --failed LIST STATUS" >&2
  exit 2
}

if [ "${1:-}" = --failed ]; then
  [ $# -eq 3 ] || usage
  list=$2 status=$3 line=0 failures=0
  while IFS= read -r path || [ -n "$path" ]; do
    line=$((line + 1))
    if [ ! -f "$status/$line" ]; then
      printf 'none\t%s\n' "$path"
      failures=$((failures + 1))
    elif [ "$(cut -f1 "$status/$line")" != 0 ]; then
      cut -f1 "$status/$line" | tr -d '\n'
      printf '\t%s\n' "$path"
      failures=$((failures + 1))
    fi
  done < "$list"
  [ "$failures" -eq 0 ]
  exit
fi

[ $# -ge 4 ] && [ "$3" = -- ] || usage
list=$1 status=$2
shift 3
task=${SLURM_ARRAY_TASK_ID:?"not a task of a job array (sbatch --array)"}
path=$(sed -n "${task}p" "$list")
[ -n "$path" ] || { echo "$0: no line $task in $list" >&2; exit 2; }
name=${path##*/}
name=${name%.*}
arguments=()
for argument in "$@"; do
  argument=${argument//"{/.}"/"$name"}
  arguments+=("${argument//"{}"/"$path"}")
done
quarrix-batch --quiet "${arguments[@]}"
code=$?
# Written whole, then renamed: a status file is never half there.
printf '%s\t%s\n' "$code" "$path" > "$status/$task.tmp" && mv "$status/$task.tmp" "$status/$task"
exit "$code"
