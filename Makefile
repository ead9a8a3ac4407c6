# Set-up, build and test in one step on a fresh Debian 12 machine.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Build jobs: JOBS=N, else the N of make -jN, else every processor.
JOBS ?= $(or $(patsubst -j%,%,$(filter -j%,$(MAKEFLAGS))),$(shell nproc))
DEBIAN_PACKAGES := build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev \
  libsdl2-image-dev libpng-dev libleveldb-dev libsnappy-dev libglm-dev nlohmann-json3-dev libcli11-dev \
  libgtest-dev libgmock-dev libbenchmark-dev libcurl4-openssl-dev libnotify-dev libcpp-httplib-dev \
  libvorbis-dev vorbis-tools time wordnet-base xvfb xauth
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# Extra arguments for make run, e.g. RUN_ARGS="--verbose" or RUN_ARGS="--scene GamePlay".
RUN_ARGS ?=
# Extra arguments for make bench, e.g. BENCH_ARGS="--benchmark_filter=Window".
BENCH_ARGS ?=
# Without a display the benchmarks run under one virtual X server of this size, so the window
# figures print too.
BENCH_SCREEN := -screen 0 1280x2000x24
# make monkey: random events against the sanitizer build; make torture: kill cycles.
MONKEY_EVENTS ?= 100000
MONKEY_SEED ?= 1
TORTURE_CYCLES ?= 10000
TORTURE_SEED ?= 1
# make fuzz: seconds per fuzz target; the corpus grows in $(FUZZ_BUILD)/corpus from tests/data/fuzz.
FUZZ_SECONDS ?= 1800
FUZZ_PACKAGES := clang-14 libfuzzer-14-dev libclang-rt-14-dev
FUZZ_TARGETS := DriverFuzzer:driver LevelFuzzer:level

.PHONY: all deps install-packages configure build game run test bench asan-configure asan-test monkey torture fuzz-build fuzz levels package clean

all: build

deps:
	@$(MAKE) --no-print-directory install-packages PACKAGES="$(DEBIAN_PACKAGES)"

install-packages:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:" $$missing; \
	  $(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $$missing; \
	fi

configure: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program and what it needs (the generated sounds): no tests, benchmarks or other tools.
game: configure
	cmake --build $(BUILD) -j $(JOBS) --target lexorama

run: game
	./$(BUILD)/lexorama $(RUN_ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	  echo "No DISPLAY: the benchmarks run under xvfb-run"; \
	  xvfb-run -a -s "$(BENCH_SCREEN)" ./$(BUILD)/lexorama_bench $(BENCH_ARGS); \
	else \
	  ./$(BUILD)/lexorama_bench $(BENCH_ARGS); \
	fi

asan-configure: deps
	@[ -f $(ASAN_BUILD)/CMakeCache.txt ] || cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DLEXO_SANITIZE=ON

asan-test: asan-configure
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The monkey (built normally) plays the sanitizer build of the game; its trace replays a failure.
monkey: build asan-configure
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target lexorama
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ./$(BUILD)/tools/monkey/monkey \
	  --program $(ASAN_BUILD)/lexorama --events $(MONKEY_EVENTS) --seed $(MONKEY_SEED) --trace $(BUILD)/monkey-trace.jsonl

torture: build
	./$(BUILD)/tools/torture/torture --cycles $(TORTURE_CYCLES) --seed $(TORTURE_SEED)

# libFuzzer through Debian's clang: everything instrumented in $(FUZZ_BUILD). A crash leaves its
# input as $(FUZZ_BUILD)/crash-* and fails the target.
fuzz-build: deps
	@$(MAKE) --no-print-directory install-packages PACKAGES="$(FUZZ_PACKAGES)"
	@[ -f $(FUZZ_BUILD)/CMakeCache.txt ] || CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXO_FUZZ=ON -DLEXO_WERROR=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(foreach t,$(FUZZ_TARGETS),$(firstword $(subst :, ,$(t))))

fuzz: fuzz-build
	@set -e; for entry in $(FUZZ_TARGETS); do \
	  target=$${entry%%:*}; corpus=$${entry##*:}; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$corpus; \
	  echo "fuzzing $$target for $(FUZZ_SECONDS) s"; \
	  (cd $(FUZZ_BUILD) && ./tools/fuzz/$$target -max_total_time=$(FUZZ_SECONDS) \
	    -max_len=4096 -rss_limit_mb=4096 -print_final_stats=1 corpus/$$corpus $(CURDIR)/tests/data/fuzz/$$corpus \
	    > $$target.log 2>&1) || { tail -60 $(FUZZ_BUILD)/$$target.log; exit 1; }; \
	  grep -E "^stat::number_of_executed_units|^Done" $(FUZZ_BUILD)/$$target.log; \
	done

# Only regenerating the level content needs the word lists.
levels: configure
	@$(MAKE) --no-print-directory install-packages PACKAGES=scowl
	cmake --build $(BUILD) --target levels

# The .deb (lexorama_<version>_<arch>.deb in the build folder), for apt-get install ./<file>.
package: build
	rm -rf $(BUILD)/_CPack_Packages  # the staging folder of an earlier run would count in the size
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
