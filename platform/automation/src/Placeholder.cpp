// placeholder, removed when the library's sources exist
