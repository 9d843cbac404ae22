# Two entry points for a fresh Debian machine: `make play` and `make test`.
PACKAGES := cmake g++ make pkg-config libsqlite3-dev sqlite3 nlohmann-json3-dev libcurl4-openssl-dev \
            zlib1g-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libvorbis-dev libx11-dev libfontconfig-dev \
            fonts-noto-cjk libgtest-dev libgmock-dev libbenchmark-dev openssl python3 xvfb xauth time \
            clang-14 libclang-rt-14-dev clang-format \
            emscripten node-acorn fonttools \
            dpkg-dev tcl nodejs chromium
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
FUZZ_SECONDS ?= 60
# In `make test`: each fuzz target fuzzes briefly, and the game is killed at a few random moments.
CI_FUZZ_SECONDS ?= 10
CI_CRASHES ?= 3

.PHONY: play test deps build-release build-test build-bench bench fuzz format format-check clean

play: deps build-release
	@scripts/play.sh build/release/app/soramine $(ARGS)

# Formatting is checked first. Both the sanitizer build and the optimised one (tests and benchmarks) are built and tested:
# some faults and warnings only show at -O2.
test: deps format-check build-test build-bench
	ctest --preset debug-asan -j $(JOBS)
	ctest --preset bench -j $(JOBS)
	JOBS=$(JOBS) scripts/fuzz.sh $(CI_FUZZ_SECONDS)
	scripts/crash-test.sh $(CI_CRASHES)
	JOBS=$(JOBS) scripts/web-test.sh

deps:
	@scripts/deps.sh $(PACKAGES)

build-release:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-test:
	cmake --preset debug-asan >/dev/null
	cmake --build --preset debug-asan -j $(JOBS)

build-bench:
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)

# The benchmark programs, then the window against the floor program (about five minutes under Xvfb).
bench: deps build-bench
	scripts/bench.sh build/bench
	scripts/measure-floor.sh build/bench
	scripts/measure-whole-game.sh build/bench

# Every fuzz target for FUZZ_SECONDS (clang 14 with libFuzzer; preset "fuzz").
fuzz: deps
	JOBS=$(JOBS) scripts/fuzz.sh $(FUZZ_SECONDS)

# The game for the browser, in build/web/site/ (docs/web.md).
.PHONY: web
web: deps
	JOBS=$(JOBS) scripts/web-build.sh

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

format-check:
	git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
