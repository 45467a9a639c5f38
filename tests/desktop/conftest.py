import pytest

from harness import Suite


@pytest.fixture
def suite(tmp_path):
    with Suite(tmp_path) as running:
        yield running
