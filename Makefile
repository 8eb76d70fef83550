# Ravenbook: `make run` starts the program on its embedded database,
# `make test` builds and runs every test. Both install what is missing first.

BUILD ?= build
JOBS ?= $(shell nproc)
# As many tests at once as cores: more only make each wait longer (every test
# waits on the event, up to a minute, never against a shorter clock).
# TEST_JOBS can be raised where the cores stand idle while tests wait on the
# server.
TEST_JOBS ?= $(JOBS)

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@tools/install-deps.sh

# The project's own builds (and so CI's) take every warning for an error.
configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: starting Ravenbook under xvfb-run."; \
	  xvfb-run -a $(BUILD)/app/ravenbook; \
	else \
	  $(BUILD)/app/ravenbook; \
	fi

# The benchmarks are built too (not run): a bench that no build compiles rots unseen.
test: build
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@tools/with-postgres.sh ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS)

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks

clean:
	rm -rf $(BUILD)
