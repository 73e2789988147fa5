# Three commands do all the set-up on a fresh Debian machine:
#   make play   installs what is missing, builds, and opens the game in a window
#   make test   installs what is missing, builds, and runs every test
#   make web    installs what is missing, builds the browser page into build-web/
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

# The browser build's libraries are built once into a cache folder outside the clone.
WEB_CACHE ?= $(or $(TIDYHOUSE_WEB_CACHE),$(or $(XDG_CACHE_HOME),$(HOME)/.cache)/tidyhouse-web)
WEB_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: setup build play test bench asan clean web test-web

setup:
	bash scripts/setup

build: setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/tidyhouse

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Google Benchmark figures, then the game in a window under a virtual display.
bench: build
	./$(BUILD)/tidyhouse_bench
	bash bench/window_figures.sh $(BUILD)

# The test suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DTH_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

# The page: build-web/tidyhouse.html with its .js, .wasm and .data, served as a folder.
web: setup
	TIDYHOUSE_WEB_CACHE=$(WEB_CACHE) JOBS=$(JOBS) bash scripts/web-setup
	$(WEB_ENV) emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel -DTH_WERROR=ON -DTH_WEB_PREFIX=$(WEB_CACHE)/prefix
	$(WEB_ENV) cmake --build build-web -j $(JOBS)

# Plays the page by touch in headless Chromium and prints its figures.
test-web: web
	node web/test/play.mjs build-web

clean:
	rm -rf build build-asan build-web
