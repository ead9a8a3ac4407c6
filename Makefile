# Set-up, build and test in one step on a fresh Debian 12 machine.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
DEBIAN_PACKAGES := build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev \
  libsdl2-image-dev libpng-dev libleveldb-dev libsnappy-dev libglm-dev nlohmann-json3-dev libcli11-dev \
  libgtest-dev libgmock-dev libbenchmark-dev libcurl4-openssl-dev libnotify-dev libcpp-httplib-dev \
  libvorbis-dev vorbis-tools time wordnet-base
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# Extra arguments for make run, e.g. RUN_ARGS="--verbose" or RUN_ARGS="--scene GamePlay".
RUN_ARGS ?=

.PHONY: all deps install-packages configure build game run test bench asan-test levels package clean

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
	./$(BUILD)/lexorama_bench

asan-test: deps
	@[ -f $(ASAN_BUILD)/CMakeCache.txt ] || cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DLEXO_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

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
