#!/usr/bin/env bash
# Not written yet.
