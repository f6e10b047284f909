#include "platform/report/FonteDataSet.h"

#include <stdexcept>

namespace report {

namespace {

TipoCampo TipoDoCampo(const db::Field& f, FonteDataSet::Modo modo) {
  if (f.DataType() == db::FieldType::Blob) return TipoCampo::Imagem;
  if (modo == FonteDataSet::Modo::TextosExibidos) return TipoCampo::Texto;
  switch (f.DataType()) {
    case db::FieldType::Integer: return TipoCampo::Inteiro;
    case db::FieldType::Float: return TipoCampo::Numero;
    case db::FieldType::Date: return TipoCampo::Data;
    case db::FieldType::DateTime: return TipoCampo::DataHora;
    case db::FieldType::Memo: return TipoCampo::Memo;
    default: return TipoCampo::Texto;
  }
}

}  // namespace

FonteDataSet::FonteDataSet(db::DataSet& ds, Modo modo, std::vector<std::string> campos)
    : ds_(ds), modo_(modo), nomes_(std::move(campos)) {}

FonteDataSet::~FonteDataSet() {
  try {
    Restaura();
  } catch (...) {
    // the record it stood on may be gone; the cursor stays where it is
  }
}

// The columns are taken from the open dataset the first time they are asked
// for, so a source may be made before its query is opened.
void FonteDataSet::Monta() const {
  if (montado_) return;
  if (!ds_.Active()) throw db::DataSetError((ds_.Name.empty() ? "" : ds_.Name + ": ") + "Cannot perform this operation on a closed dataset");
  campos_.clear();
  fields_.clear();
  if (nomes_.empty()) {
    for (int i = 0; i < ds_.FieldCount(); ++i) {
      db::Field& f = ds_.Fields(i);
      fields_.push_back(&f);
      campos_.emplace_back(f.FieldName(), TipoDoCampo(f, modo_), f.DisplayLabel());
    }
  } else {
    for (const std::string& nome : nomes_) {
      db::Field* f = ds_.FindField(nome);
      fields_.push_back(f);
      campos_.emplace_back(f ? f->FieldName() : nome, f ? TipoDoCampo(*f, modo_) : TipoCampo::Texto,
                           f ? f->DisplayLabel() : nome);
    }
  }
  montado_ = true;
}

const std::vector<CampoFonte>& FonteDataSet::Campos() const {
  Monta();
  return campos_;
}

void FonteDataSet::Reinicia() {
  Monta();
  // A reopened dataset may have new field objects.
  for (size_t i = 0; i < campos_.size(); ++i) fields_[i] = ds_.FindField(campos_[i].nome);
  if (!andando_) {
    origem_ = ds_.GetBookmark();
    ds_.DisableControls();
    andando_ = true;
  }
  try {
    ds_.First();
  } catch (...) {
    Restaura();
    throw;
  }
  primeira_ = true;
  temLinha_ = false;
}

bool FonteDataSet::Proxima() {
  if (!andando_) return false;
  if (primeira_) primeira_ = false;
  else ds_.Next();
  temLinha_ = !ds_.Eof();
  if (!temLinha_) Restaura();
  return temLinha_;
}

db::Value FonteDataSet::Valor(size_t indice) const {
  if (!temLinha_) throw std::out_of_range("Conjunto de dados sem registro corrente");
  const db::Field* f = fields_.at(indice);
  if (!f) return {};
  const db::Value v = f->Value();
  switch (campos_[indice].tipo) {
    case TipoCampo::Texto:
      return v.IsNull() && !f->OnGetText ? db::Value() : db::Value(f->DisplayText());
    case TipoCampo::Memo:
      return v.IsNull() ? db::Value() : db::Value(f->AsString());
    default:
      return v;
  }
}

void FonteDataSet::Restaura() {
  if (!andando_) return;
  andando_ = false;
  temLinha_ = false;
  try {
    if (ds_.Active() && !origem_.IsEmpty() && ds_.BookmarkValid(origem_)) ds_.GotoBookmark(origem_);
  } catch (...) {
    ds_.EnableControls();
    throw;
  }
  ds_.EnableControls();
}

}  // namespace report
