/*
 * Cuts a typed slip code into the fields of a modality row by the pieces configured for its
 * bar-code type, and shows those fields in an editable grid. SetarCodBarraBoleto works out the
 * whole cut before it writes to the row. MontaGradeBoleto builds the grid's query from the row's
 * values, and SetaValorCampoBoleto carries edited grid values back. The grid's NOME_CAMPO column
 * links each line to its field.
 */
#include "finance/LayoutCodigoBarras.h"

#include <QString>
#include <algorithm>
#include <map>

#include "foundation/NumeroDigitado.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Field.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

// Fields of other types than these two are handled as text throughout.
bool Numerico(const db::Field& f) {
  return f.DataType() == db::FieldType::Float || f.DataType() == db::FieldType::Integer;
}

void Recusa(const std::string& mensagem) {
  ui::MessageDlg(mensagem, ui::mtError, ui::mbOK);
  ui::Abort();
}

// Text that is no number does not come back as 0: Recusa shows the message with the field's
// description and aborts.
double Numero(const std::string& texto, const std::string& campo) {
  double v = 0;
  if (!db::TryStrToFloat(texto, v)) Recusa(MensagemNumeroInvalido(texto, campo));
  return v;
}

}  // namespace

std::vector<PecaCodBarra> PecasCodBarra(const db::Value& idTipoCodBar, int layout) {
  std::vector<PecaCodBarra> pecas;
  if (idTipoCodBar.IsNull()) return pecas;
  db::Query q(&DataModule_Library->Database1);
  // The order matters, because pieces that share a field are joined in the sequence read here.
  q.SQL().SetText(
      "SELECT /*PRG #6018 */ NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO FROM TALVO_FIN.V_CONFIG_BOLETO"
      " WHERE ID_TIPO_CODBAR = :TIPO_CODBAR AND TIPO = :TIPO ORDER BY ORDEM, SEQUENCIAL_CONFIG_BOLETO");
  q.ParamByName("TIPO_CODBAR").SetValue(idTipoCodBar);
  q.ParamByName("TIPO").SetAsInteger(layout);
  q.Open();
  for (; !q.Eof(); q.Next())
    pecas.push_back({QString::fromStdString(q.Fields(0).AsString()).trimmed().toUpper().toStdString(),
                     q.Fields(1).AsString(), static_cast<int>(q.Fields(2).AsInteger()),
                     static_cast<int>(q.Fields(3).AsInteger())});
  return pecas;
}

void SetarCodBarraBoleto(db::DataSet& m, int layout, const std::string& texto) {
  const std::vector<PecaCodBarra> pecas = PecasCodBarra(m.FieldByName("ID_TIPO_CODBAR").Value(), layout);
  // Without a configuration for this type and layout the row is left untouched.
  if (pecas.empty()) return;
  int maxima = 0;
  // Position of the last character needed. A piece at position 20 with size 10 ends at 29.
  for (const PecaCodBarra& p : pecas) maxima = std::max(maxima, p.posicao + p.tamanho - 1);
  const int tamanho = QString::fromStdString(texto).size();
  if (tamanho < maxima)
    Recusa("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse banco!\r"
           "Existem campos parametrizados que vão até a posição " + std::to_string(maxima) +
           " e o código de barras informado possui apenas " + std::to_string(tamanho) + " posições.");
  // The cut, worked out apart from the row.
  struct Corte {
    db::Field* campo = nullptr;
    std::string texto;
    double valor = 0;
  };
  // The map is sorted by field name, so ordem records the order in which fields first appear and
  // the row is filled in that order.
  std::map<std::string, Corte> cortes;
  std::vector<std::string> ordem;
  const QString t = QString::fromStdString(texto);
  for (const PecaCodBarra& p : pecas) {
    const std::string peca = t.mid(p.posicao - 1, p.tamanho).toStdString();
    // One entry for each field: the first piece creates it and later pieces extend it.
    auto [it, novo] = cortes.try_emplace(p.campo);
    Corte& c = it->second;
    if (novo) {
      ordem.push_back(p.campo);
      c.campo = m.FindField(p.campo);
      if (!c.campo) Recusa("O campo \"" + p.campo + "\" do tipo de código de barras não existe na modalidade!");
      if (p.campo == "VALOR_DOCUMENTO") {
        // the amount in cents
        c.valor = Numero(peca, p.descricao) / 100;
        // The value already divided is put back into text, for a row where this field is not
        // numeric: "0000012345" gives "123.45".
        c.texto = db::FormatFloat("0.##", c.valor);
      } else {
        c.texto = peca;
        if (Numerico(*c.campo)) c.valor = Numero(peca, p.descricao);
      }
    } else if (Numerico(*c.campo)) {
      // Joins digits, it does not add. Pieces "0012" and "034" become "12" and then "12034", so
      // zeros at the start of the first piece drop out while those of the next keep their place.
      c.texto = db::FormatFloat("0.##", c.valor) + peca;
      c.valor = Numero(c.texto, p.descricao);
    } else {
      // Text keeps every zero: "001" and "234" give "001234".
      c.texto += peca;
    }
  }
  // The row changes only from here on. Each refusal above aborts earlier, so a bad code leaves the
  // old values in place.
  for (const std::string& n : ordem) cortes[n].campo->Clear();
  for (const std::string& n : ordem) {
    const Corte& c = cortes[n];
    if (Numerico(*c.campo))
      c.campo->SetAsFloat(c.valor);
    else
      c.campo->SetAsString(c.texto);
  }
}

void MontaGradeBoleto(db::Query& grade, const db::DataSet& m, int layout) {
  const db::Value tipo = m.FieldByName("ID_TIPO_CODBAR").Value();
  // Without a type the grid stays as it was. With a type but no configured fields it ends up
  // closed, because of the Close below.
  if (tipo.IsNull()) return;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT /*PRG #6018 */ DESCRICAO, NOME_CAMPO FROM TALVO_FIN.V_CONFIG_BOLETO"
      " WHERE NVL(ID_TIPO_CODBAR, 0) = :TIPO_CODBAR AND TIPO = :TIPO"
      " GROUP BY DESCRICAO, NOME_CAMPO ORDER BY MIN(ORDEM), NOME_CAMPO");
  q.ParamByName("TIPO_CODBAR").SetValue(tipo);
  q.ParamByName("TIPO").SetAsInteger(layout);
  q.Open();
  grade.Close();
  std::string sql;
  std::vector<std::pair<std::string, std::string>> valores;
  for (int i = 0; !q.Eof(); q.Next(), ++i) {
    const std::string nome = q.Fields(1).AsString();
    const db::Field* f = m.FindField(QString::fromStdString(nome).trimmed().toUpper().toStdString());
    std::string valor;
    if (f && !f->IsNull()) valor = Numerico(*f) ? db::FormatFloat("0.##", f->AsFloat()) : f->AsString();
    // Oracle treats an empty string as null, so a blank is bound instead. SetaValorCampoBoleto
    // trims it back to empty.
    if (valor.empty()) valor = " ";
    const std::string n = std::to_string(i);
    // Each configured field becomes one row selected from DUAL, with its own parameters D0, V0,
    // N0, then D1, V1, N1. Values are bound and not written into the SQL, and the casts give all
    // rows the same column types.
    sql += std::string(sql.empty() ? "" : " UNION ALL ") + "SELECT CAST(:D" + n + " AS VARCHAR2(100)) DESCRICAO_CAMPO, CAST(:V" +
           n + " AS VARCHAR2(100)) VALOR_CAMPO, CAST(:N" + n + " AS VARCHAR2(30)) NOME_CAMPO FROM DUAL";
    // Two pairs are stored for each row: description with value, then an empty text with the field
    // name. Row i is therefore read back from entries 2 * i and 2 * i + 1.
    valores.emplace_back(q.Fields(0).AsString(), valor);
    valores.emplace_back("", nome);
  }
  if (sql.empty()) return;
  grade.SQL().SetText(sql);
  for (size_t i = 0; i < valores.size() / 2; ++i) {
    const std::string n = std::to_string(i);
    grade.ParamByName("D" + n).SetAsString(valores[2 * i].first);
    grade.ParamByName("V" + n).SetAsString(valores[2 * i].second);
    grade.ParamByName("N" + n).SetAsString(valores[2 * i + 1].second);
  }
  grade.Open();
}

void SetaValorCampoBoleto(db::DataSet& m, db::Query& grade, bool todosCampos) {
  // A row that is not being edited or inserted is skipped silently.
  if (m.State() != db::DataSetState::Edit && m.State() != db::DataSetState::Insert) return;
  if (!grade.Active() || grade.IsEmpty()) return;
  auto uma = [&] {
    const std::string nome = QString::fromStdString(grade.FieldByName("NOME_CAMPO").AsString()).trimmed().toStdString();
    if (nome.empty()) return;
    db::Field& f = m.FieldByName(nome);
    const std::string texto = grade.FieldByName("VALOR_CAMPO").AsString();
    const std::string limpo = QString::fromStdString(texto).trimmed().toStdString();
    if (Numerico(f)) {
      // A cleared numeric cell makes the field null, not zero.
      if (limpo.empty())
        f.Clear();
      else
        f.SetAsFloat(Numero(limpo, grade.FieldByName("DESCRICAO_CAMPO").AsString()));
    } else {
      // Text that is not blank is stored as typed, with its outer spaces.
      f.SetAsString(limpo.empty() ? std::string() : texto);
    }
  };
  if (!todosCampos) {
    // Takes only the grid's current line and leaves its cursor where it is.
    uma();
    return;
  }
  // Walks the whole grid, which leaves its cursor at the end. A number refused on one line aborts
  // the walk, with the lines before it already copied.
  for (grade.First(); !grade.Eof(); grade.Next()) uma();
}
