# Two commands do all the set-up on a fresh Debian machine:
#   make play   installs what is missing, builds, and opens the game in a window
#   make test   installs what is missing, builds, and runs every test
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup build play test bench asan clean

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

clean:
	rm -rf build build-asan
