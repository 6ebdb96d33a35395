# shellcheck shell=bash
# The settings file of the huge-file benchmarks, about SIZE bytes: [Junk] with other entries in
# long lines, then the program's three values in [Data]. Source it; then: filler SIZE >FILE
filler() {
  local line
  line="K=$(head -c 1022 /dev/zero | tr '\0' 'j')"
  printf '[Junk]\r\n'
  head -c "$1" < <(yes "$line") | sed "s/\$/\r/"
  printf '[Data]\r\nX=1500\r\nY=3000\r\nPOINT=57\r\n'
}
