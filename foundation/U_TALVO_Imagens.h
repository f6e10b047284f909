#pragma once
// Pictures into blob fields of a dataset being edited.
#include <string>

#include "platform/db/DataSet.h"

// Stores the picture file in the blob field of the current record as JPEG
// bytes (a bitmap is converted first), only while the dataset is being
// edited or inserted; in any other state nothing happens. Raises when the
// file is not such a picture or the field is unknown.
void CarregaImagemCampo(db::DataSet& query, const std::string& campo, const std::string& arquivo);
