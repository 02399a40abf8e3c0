"""One module per general-purpose dBASE reader. Each one holds:

  PACKAGE            the Debian package that brings the reader
  available()        whether the reader is installed here
  shown_name(name), shown_type(field), expected_value(field, raw)
                     how the reader shows a column's name, its type and a value
  check(tables, workdir, problems)
                     reads every converted table and adds what differs
                     from the file, including the reader's known
                     behaviours with values the format allows
"""

NAMES = ["dbfread", "pyshp", "dbf", "ogr", "dbview", "dbfdump", "r_foreign", "libreoffice", "sqlite",
         "pgdbf"]
