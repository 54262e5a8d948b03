# Sourced by every script that builds: GF_JOBS caps the parallel jobs of its
# builds and test runs, by default one per core.
GF_JOBS=${GF_JOBS:-$(nproc)}
if ! [[ "$GF_JOBS" =~ ^[1-9][0-9]*$ ]]; then
  echo "GF_JOBS must be a number of jobs above 0, not '$GF_JOBS'" >&2
  exit 2
fi
export GF_JOBS
