"""The picture checker finds each kind of shape that draws nothing, and passes real drawing."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools" / "pictures"))
import check_shapes  # noqa: E402


def svg(body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">{body}</svg>'


class Shapes(unittest.TestCase):
    def test_shapes_of_no_length_or_size_are_found(self):
        cases = [
            ('<path d="M216,100L216,100"/>', "a zero-length line, the dot of an old \"!\""),
            ('<path d="M10,10L50,10M20,20L20,20"/>', "the second subpath only"),
            ('<path d="M5 5 l0 0"/>', "relative"),
            ('<path d="M5,5h0v0"/>', "horizontal and vertical"),
            ('<path d="M5,5Z"/>', "a moveto closed at once"),
            ('<path d="M5,5C5,5 5,5 5,5"/>', "a curve whose points all coincide"),
            ('<path d="M5,5A3,3 0 0 1 5,5"/>', "an arc to its own start"),
            ('<path d="M5,5a3,3 0 010,0"/>', "arc flags written without separators"),
            ('<path d="M5,5L6"/>', "path data it cannot read"),
            ('<line x1="3" y1="4" x2="3" y2="4"/>', "a line element"),
            ('<polyline points="1,1 1,1"/>', "a polyline"),
            ('<circle cx="3" cy="3" r="0"/>', "a circle"),
            ('<ellipse cx="3" cy="3" rx="2" ry="0"/>', "an ellipse"),
            ('<rect x="0" y="0" width="0" height="5"/>', "a rectangle"),
        ]
        for body, what in cases:
            with self.subTest(what):
                self.assertEqual(len(check_shapes.problems(svg(body))), 1, body)

    def test_real_drawing_passes(self):
        cases = [
            ('<path d="M216,0L216,62"/>', "a line"),
            ('<path d="M5,5C20,0 -10,0 5,5"/>', "a loop back to its start"),
            ('<path d="M5,5A3,3 0 0 1 11,5"/>', "an arc"),
            ('<path d="M1,1H9V9Z"/>', "a closed triangle"),
            ('<path d="M1,1 5,5"/>', "pairs after a moveto are lines"),
            ('<path d="M1,1"/>', "a lone moveto draws nothing and relies on nothing"),
            ('<path d="M1.5.5l-1e1,2"/>', "numbers run together"),
            ('<path d="M5,5a3,3 0 0110,0"/>', "an arc with unseparated flags to another point"),
            ('<circle cx="216" cy="100" r="18"/>', "a dot drawn as a circle"),
        ]
        for body, what in cases:
            with self.subTest(what):
                self.assertEqual(check_shapes.problems(svg(body)), [], body)

    def test_the_folder_check_fails_on_one_bad_picture_and_names_it(self):
        with tempfile.TemporaryDirectory() as folder:
            pathlib.Path(folder, "good.svg").write_text(svg('<circle cx="1" cy="1" r="1"/>'))
            self.assertEqual(check_shapes.main([folder]), 0)
            pathlib.Path(folder, "bad.svg").write_text(svg('<path d="M1,1L1,1"/>'))
            self.assertEqual(check_shapes.main([folder]), 1)

    def test_an_empty_folder_fails_rather_than_checks_nothing(self):
        with tempfile.TemporaryDirectory() as folder:
            self.assertEqual(check_shapes.main([folder]), 1)


if __name__ == "__main__":
    unittest.main()
