# Front door of the project. `make run` and `make test` are the whole set-up
# on a fresh Debian 12 machine: both install what is missing first.
JOBS ?= $(shell nproc)
WERROR ?= OFF
ARGS ?=

.PHONY: run test bench asan fuzz soak check-maps check-layers format check-format deps build-release build-dev clean \
        audio-check \
        web web-deps serve-web test-web

# The browser build's tools: this machine's node finds Debian's JavaScript
# modules (emscripten's acorn) only when told where they are.
WEB_ENV := NODE_PATH=/usr/share/nodejs
WEB_PORT ?= 8000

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

# The mix as the speakers get it: the first 30 s of three proof runs and of
# the menu rendered through the game's own mix (make test runs the same
# checks); the renders are kept in build/audio-check/ as WAV files.
audio-check: build-dev
	@mkdir -p build/audio-check
	@VELMORA_AUDIO_CHECK_DIR=$(CURDIR)/build/audio-check ctest --preset dev -j $(JOBS) -R 'AudioMixTest|TuneTest|VoiceMixerTest|LimiterTest'
	@echo "The renders are in build/audio-check/."

bench: deps
	@cmake --preset release -DVELMORA_WERROR=$(WERROR) -DVELMORA_BENCH=ON >/dev/null
	@cmake --build --preset release -j $(JOBS) --target velmora_bench velmora_frame_bench
	@build/release/bench/velmora_bench
	@build/release/bench/frames/velmora_frame_bench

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
# minute of drawn frames whose memory may not grow, many kills (SOAK_ROUNDS,
# SOAK_IDLE_SECONDS, SOAK_KILLS; SOAK_ONLY=idle for the memory check alone,
# VELMORA_TEST_LEAK_KB=N to see it fail on a leak).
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

# The browser version in build/web/, a folder any static web host can serve.
# The icons are drawn by the desktop game, so that is built too.
web-deps:
	@scripts/install-web-deps

web: web-deps
	@scripts/install-deps --extra gzip brotli
	@cmake --preset release -DVELMORA_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset release -j $(JOBS) --target velmora
	@$(WEB_ENV) emcmake cmake --preset web -DVELMORA_WERROR=$(WERROR) >/dev/null
	@$(WEB_ENV) cmake --build --preset web -j $(JOBS)
	@echo "The browser version is in build/web/ (make serve-web to try it here)."

serve-web: web
	@scripts/serve-web --port $(WEB_PORT)

# The proof runs in the WebAssembly build under Node against the desktop's
# results, then the page in headless Chromium, then its frame rate at four
# screens (desktop, phone, tablet, TV), which fails below 55 at any of them.
test-web: web
	@scripts/install-deps --extra chromium
	@cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	@cd tests/web && JOBS=$(JOBS) node --test replay_test.mjs
	@cd tests/web && node --test --test-concurrency=1 browser_test.mjs quit_test.mjs
	@cd tests/web && node --test --test-concurrency=1 press_test.mjs
	@cd tests/web && node --test --test-concurrency=1 practice_test.mjs
	@cd tests/web && node level_fps.mjs 5 --min=55

clean:
	@rm -rf build
