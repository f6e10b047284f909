#include "foundation/U_TALVO_Imagens.h"

#include "foundation/U_TALVO_Arquivos.h"

void CarregaImagemCampo(db::DataSet& query, const std::string& campo, const std::string& arquivo) {
  if (query.State() != db::DataSetState::Edit && query.State() != db::DataSetState::Insert) return;
  db::Field& f = query.FieldByName(campo);
  f.SetAsBlob(ImagemJpegDoArquivo(arquivo));
}
