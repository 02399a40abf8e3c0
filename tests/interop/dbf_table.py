"""A dBASE III table read from its own bytes: the header, the field
descriptors and every record cut into raw column values.

Written from the file format alone (32-byte header, 32-byte descriptors
ended by 0x0D, fixed-width records behind the header), so that the tests
compare each reader against the file itself rather than against the
program that wrote it.
"""

import struct
from dataclasses import dataclass


@dataclass(frozen=True)
class Field:
    name: str
    type: str       # C, N, L or D
    width: int
    decimals: int
    offset: int     # in the record; byte 0 is the deletion flag


@dataclass
class Table:
    version: int
    code_page_byte: int
    record_count: int     # as the header says
    header_length: int
    record_length: int
    fields: list
    records: list         # one list of raw bytes values per record, in field order
    deleted: list         # the deletion flag byte of each record
    trailing: bytes       # what follows the last whole record


def parse(data: bytes) -> Table:
    if len(data) < 32:
        raise ValueError(f"{len(data)} bytes is too short for a header")
    version = data[0]
    count, header_length, record_length = struct.unpack_from("<IHH", data, 4)
    fields = []
    position, offset = 32, 1
    while data[position] != 0x0D:
        raw = data[position:position + 32]
        if len(raw) < 32:
            raise ValueError("field descriptors run past the end of the file")
        name = raw[:11].split(b"\0", 1)[0].decode("ascii")
        fields.append(Field(name, chr(raw[11]), raw[16], raw[17], offset))
        offset += raw[16]
        position += 32
    if position + 1 != header_length:
        raise ValueError(f"descriptors end at {position + 1}, header length says {header_length}")
    if offset != record_length:
        raise ValueError(f"field widths give {offset} bytes a record, header says {record_length}")
    body = data[header_length:]
    whole = len(body) // record_length
    records, deleted = [], []
    for k in range(whole):
        record = body[k * record_length:(k + 1) * record_length]
        deleted.append(record[0])
        records.append([record[f.offset:f.offset + f.width] for f in fields])
    return Table(version, data[29], count, header_length, record_length, fields,
                 records, deleted, body[whole * record_length:])


def read(path) -> Table:
    with open(path, "rb") as f:
        return parse(f.read())


def is_calendar_date(raw: bytes) -> bool:
    """True when the eight digits YYYYMMDD name a day that exists."""
    import datetime
    try:
        datetime.date(int(raw[0:4]), int(raw[4:6]), int(raw[6:8]))
        return True
    except ValueError:
        return False
