# Thin wrapper over CMake and CTest; see the README.
BUILD_DIR ?= build
SANITIZE_BUILD_DIR ?= build-sanitize
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
WINDOWS_BUILD_DIR ?= build-windows
JOBS ?= $(shell nproc)

.PHONY: help setup configure build install run demo breakout bench test test-plain test-sanitize format clean
.PHONY: windows windows-run test-windows
.PHONY: fuzz-configure fuzz-seeds fuzz mutation-run

help:
	@echo "make run     build and run the program (headless: a few seconds, a screenshot, F4)"
	@echo "make demo    build and run the demo game (headless like make run)"
	@echo "make breakout  build and run the Breakout (headless like make run)"
	@echo "make shooter  build and run the shooter (headless like make run)"
	@echo "make windows  cross-build the framework, the examples and the program for Windows in $(WINDOWS_BUILD_DIR)/"
	@echo "make windows-run  build and run the Windows program under Wine (headless like make run)"
	@echo "make test-windows  build the tests for Windows and run them under Wine on a virtual display"
	@echo "make test    install what is missing, build, run the suite, then again with ASan+UBSan"
	@echo "make bench   build and run the frame benchmarks (a few minutes; on a virtual display if none)"
	@echo "make build   configure and build in $(BUILD_DIR)/"
	@echo "make install PREFIX=DIR  build what the package holds and install it under DIR"
	@echo "make fuzz    fuzz each loader for FUZZ_SECONDS (libFuzzer, clang, in $(FUZZ_BUILD_DIR)/)"
	@echo "make mutation-run  load 25,400 damaged files and strings through the loaders under ASan+UBSan+LSan"
	@echo "make format  format the code with .clang-format"
	@echo "make clean   remove the build folders"

setup:
	scripts/setup

configure: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

# What the package holds is built (not the tests), whatever was built before.
install: configure
	@test -n "$(PREFIX)" || { echo "make install PREFIX=DIR: name the folder to install into"; exit 1; }
	cmake --build $(BUILD_DIR) -j$(JOBS) --target orrivane_install_parts
	cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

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

breakout: configure
	cmake --build $(BUILD_DIR) -j$(JOBS) --target breakout
	mkdir -p $(BUILD_DIR)/examples/breakout/run
	cp "assets/QRV Style.css" "assets/QRV Banner.JPG" $(BUILD_DIR)/examples/breakout/run/
	scripts/run-program $(BUILD_DIR)/examples/breakout/breakout $(BUILD_DIR)/examples/breakout/run

.PHONY: shooter
shooter: configure
	cmake --build $(BUILD_DIR) -j$(JOBS) --target shooter
	mkdir -p $(BUILD_DIR)/examples/shooter/run
	cp "assets/QRV Style.css" "assets/QRV Banner.JPG" $(BUILD_DIR)/examples/shooter/run/
	scripts/run-program $(BUILD_DIR)/examples/shooter/shooter $(BUILD_DIR)/examples/shooter/run

# Windows: the libraries cross-built once into a prefix of their own, then everything that
# runs there; the programs run under Wine. The toolchain is named once: CMake keeps it.
windows:
	scripts/windows-deps
	cmake -S . -B $(WINDOWS_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    $(if $(wildcard $(WINDOWS_BUILD_DIR)/CMakeCache.txt),,-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake) \
	    -DORRIVANE_WINDOWS_PREFIX="$$(scripts/windows-deps --print-prefix)"
	cmake --build $(WINDOWS_BUILD_DIR) -j$(JOBS)

windows-run: windows
	scripts/run-windows-program $(WINDOWS_BUILD_DIR)/Orrivane.exe $(WINDOWS_BUILD_DIR)/run

# The tests whose behaviour exists on Windows, each through the emulator (Wine) on one virtual
# display of the run's own; the README lists those left to Linux.
test-windows: windows
	cmake -S . -B $(WINDOWS_BUILD_DIR) -DORRIVANE_WINDOWS_TESTS=ON
	cmake --build $(WINDOWS_BUILD_DIR) -j$(JOBS)
	scripts/check-no-reports $(WINDOWS_BUILD_DIR) --clear
	env -u DISPLAY scripts/with-display tests/windows/run-tests $(WINDOWS_BUILD_DIR) -j$(JOBS)
	scripts/check-no-reports $(WINDOWS_BUILD_DIR)

# Each benchmark prints its own table beside its reference.
bench: build
	@for benchmark in $(BUILD_DIR)/bench/orrivane_frame_bench $(wildcard $(BUILD_DIR)/bench/orrivane_batch_render_bench) $(BUILD_DIR)/bench/orrivane_shape_bench $(BUILD_DIR)/bench/orrivane_spawn_bench $(BUILD_DIR)/bench/orrivane_text_bench $(BUILD_DIR)/bench/orrivane_label_bench $(BUILD_DIR)/bench/orrivane_text_refusal_bench $(BUILD_DIR)/bench/orrivane_image_load_bench $(BUILD_DIR)/bench/orrivane_sound_stream_bench $(BUILD_DIR)/bench/orrivane_checksum_bench $(BUILD_DIR)/bench/orrivane_run_record_bench $(BUILD_DIR)/bench/orrivane_recording_cost_bench; do \
	    scripts/with-display $$benchmark || exit 1; echo; done

test: test-plain test-sanitize

# The tests leave no report file in the build folder.
test-plain: build
	scripts/check-no-reports $(BUILD_DIR) --clear
	scripts/with-display ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS)
	scripts/check-no-reports $(BUILD_DIR)

test-sanitize: setup
	cmake -S . -B $(SANITIZE_BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug -DORRIVANE_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD_DIR) -j$(JOBS)
	scripts/check-no-reports $(SANITIZE_BUILD_DIR) --clear
	scripts/with-display ctest --test-dir $(SANITIZE_BUILD_DIR) --output-on-failure -j$(JOBS)
	scripts/check-no-reports $(SANITIZE_BUILD_DIR)

# Fuzzing: clang and libFuzzer in a build folder of its own, from seeds the project makes.
fuzz-configure: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DORRIVANE_FUZZ=ON -DBUILD_TESTING=OFF

# The kit's recordings are the framework's run recordings: the reader's target starts from them.
$(FUZZ_BUILD_DIR)/seeds/made: scripts/make-fuzz-seeds
	$(MAKE) fuzz-configure
	cmake --build $(FUZZ_BUILD_DIR) -j$(JOBS) --target orrivane_fuzz_mp3_seed orrivane_example_play
	rm -rf $(FUZZ_BUILD_DIR)/seeds
	ASAN_OPTIONS=detect_leaks=0 scripts/make-fuzz-seeds $(FUZZ_BUILD_DIR)/seeds \
	    $(FUZZ_BUILD_DIR)/fuzz/orrivane_fuzz_mp3_seed $(FUZZ_BUILD_DIR)/testkit/example/orrivane_example_play
	ln -sfn recordings $(FUZZ_BUILD_DIR)/seeds/runs
	touch $@

fuzz-seeds: $(FUZZ_BUILD_DIR)/seeds/made

# Each target runs FUZZ_SECONDS from its seeds; what it finds goes to $(FUZZ_BUILD_DIR)/findings/.
# The paths are absolute: the sound loader's target works in a scratch folder of its own.
fuzz: FUZZ_DIR = $(abspath $(FUZZ_BUILD_DIR))
fuzz: fuzz-configure fuzz-seeds
	cmake --build $(FUZZ_BUILD_DIR) -j$(JOBS) --target orrivane_fuzz_textures orrivane_fuzz_sounds orrivane_fuzz_recordings \
	    orrivane_fuzz_runs
	@status=0; for target in textures sounds recordings runs; do \
	    mkdir -p $(FUZZ_DIR)/corpus/$$target $(FUZZ_DIR)/findings/$$target; \
	    echo "fuzz: $$target for $(FUZZ_SECONDS) s"; \
	    $(FUZZ_DIR)/fuzz/orrivane_fuzz_$$target -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	        -rss_limit_mb=4096 -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 $(FUZZ_FLAGS) \
	        -artifact_prefix=$(FUZZ_DIR)/findings/$$target/ \
	        $(FUZZ_DIR)/corpus/$$target $(FUZZ_DIR)/seeds/$$target \
	        >$(FUZZ_DIR)/findings/$$target.log 2>&1 || status=1; \
	    tail -n 12 $(FUZZ_DIR)/findings/$$target.log | grep -E 'DONE|crashes:|INFO: exiting' || true; \
	done; \
	ls -l $(FUZZ_BUILD_DIR)/findings/*/ ; exit $$status

# 10,000 images, 10,000 sounds, 2,000 recordings, 1,200 fonts (each that loads drawing a few
# strings) and 2,200 strings, damaged, through the public loaders.
mutation-run: fuzz-configure fuzz-seeds
	cmake --build $(FUZZ_BUILD_DIR) -j$(JOBS) --target orrivane_mutation_run
	ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
	    $(FUZZ_BUILD_DIR)/fuzz/orrivane_mutation_run --seeds $(FUZZ_BUILD_DIR)/seeds \
	    --findings $(FUZZ_BUILD_DIR)/mutation-findings $(MUTATION_FLAGS)

format:
	git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | xargs -r clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_BUILD_DIR) $(FUZZ_BUILD_DIR) $(WINDOWS_BUILD_DIR)
