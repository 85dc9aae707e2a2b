# Front door of the project. `make run` and `make test` are the whole set-up
# on a fresh Debian 12 machine: both install what is missing first.
JOBS ?= $(shell nproc)
WERROR ?= OFF
ARGS ?=

.PHONY: run test bench asan fuzz soak check-maps check-layers format check-format deps build-release build-dev clean

deps:
	@scripts/install-deps

build-release: deps
	@cmake --preset release -DVELMORA_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-dev: deps
	@cmake --preset dev -DVELMORA_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset dev -j $(JOBS)

run: build-release
	@scripts/run-game build/release/velmora $(ARGS)

test: build-dev
	@ctest --preset dev -j $(JOBS)

bench: deps
	@cmake --preset release -DVELMORA_WERROR=$(WERROR) -DVELMORA_BENCH=ON >/dev/null
	@cmake --build --preset release -j $(JOBS) --target velmora_bench
	@build/release/bench/velmora_bench

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

# The fuzz targets with libFuzzer (installs Debian's clang): FUZZ_SECONDS
# each, FUZZ_JOBS of them at once (at most 4).
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
fuzz:
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) JOBS=$(JOBS) scripts/fuzz

# The long checks on the ASan+UBSan build: every proof run several times, a
# long idle run that may not keep growing, many kills (SOAK_ROUNDS,
# SOAK_IDLE_FRAMES, SOAK_KILLS).
soak:
	@JOBS=$(JOBS) scripts/soak

# Round-trips every level through Debian's Tiled (installs it: ~120 MB).
check-maps:
	@scripts/check-maps

# Every include against the layers of docs/architecture.md.
check-layers:
	@scripts/check-layers

format:
	@find src tests bench tools -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

check-format:
	@find src tests bench tools -name '*.cpp' -o -name '*.hpp' | xargs clang-format --dry-run --Werror

clean:
	@rm -rf build
