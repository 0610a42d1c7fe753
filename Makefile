# Thin wrapper over CMake and CTest; see the README.
BUILD_DIR ?= build
SANITIZE_BUILD_DIR ?= build-sanitize
JOBS ?= $(shell nproc)

.PHONY: help setup configure build run demo bench test test-plain test-sanitize format clean

help:
	@echo "make run     build and run the program (headless: a few seconds, a screenshot, F4)"
	@echo "make demo    build and run the demo game (headless like make run)"
	@echo "make test    install what is missing, build, run the suite, then again with ASan+UBSan"
	@echo "make bench   build and run the frame benchmarks (a few minutes; on a virtual display if none)"
	@echo "make build   configure and build in $(BUILD_DIR)/"
	@echo "make format  format the code with .clang-format"
	@echo "make clean   remove the build folders"

setup:
	scripts/setup

configure: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

# Only what runs is built: the program, not the tests and benchmarks.
run: configure
	cmake --build $(BUILD_DIR) -j$(JOBS) --target Orrivane
	scripts/run-program $(BUILD_DIR)/Orrivane $(BUILD_DIR)/run

# The demo runs beside the report pages' style sheet and banner.
demo: configure
	cmake --build $(BUILD_DIR) -j$(JOBS) --target orrivane_demo
	mkdir -p $(BUILD_DIR)/examples/demo/run
	cp "assets/QRV Style.css" "assets/QRV Banner.JPG" $(BUILD_DIR)/examples/demo/run/
	scripts/run-program $(BUILD_DIR)/examples/demo/orrivane_demo $(BUILD_DIR)/examples/demo/run

# Each benchmark prints its own table beside its reference.
bench: build
	@for benchmark in $(BUILD_DIR)/bench/orrivane_frame_bench $(wildcard $(BUILD_DIR)/bench/orrivane_batch_render_bench) $(BUILD_DIR)/bench/orrivane_spawn_bench $(BUILD_DIR)/bench/orrivane_sound_stream_bench; do \
	    scripts/with-display $$benchmark || exit 1; echo; done

test: test-plain test-sanitize

test-plain: build
	scripts/with-display ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS)

test-sanitize: setup
	cmake -S . -B $(SANITIZE_BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug -DORRIVANE_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD_DIR) -j$(JOBS)
	scripts/with-display ctest --test-dir $(SANITIZE_BUILD_DIR) --output-on-failure -j$(JOBS)

format:
	git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | xargs -r clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_BUILD_DIR)
