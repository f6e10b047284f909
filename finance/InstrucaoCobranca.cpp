/*
 * Reads a collection instruction by its code and applies its rules to the complement a clerk
 * types. LeInstrucaoCobranca fills the structure, PreparaComplemento uses it to set up the edit
 * and its field, and VerificaComplemento tests the typed text by the same kind letter. Permission
 * is only reported in the structure: the calling screen has to test it and show the refusal text.
 */
#include "finance/InstrucaoCobranca.h"

#include <QDate>
#include <QRegularExpression>
#include <QString>
#include <cstdio>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Query.h"
#include "platform/ui/Control.h"
#include "foundation/NumeroDigitado.h"

namespace {

std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }

}  // namespace

TInstrucaoCobranca LeInstrucaoCobranca(const db::Value& codigo, bool somenteTituloReceber) {
  TInstrucaoCobranca r;
  // A null or blank code returns the default structure, with encontrada false, and runs no query.
  if (codigo.IsNull() || QString::fromStdString(codigo.AsString()).trimmed().isEmpty()) return r;
  db::Query q(&DataModule_Library->Database1);
  std::string sql =
      "SELECT IC.ID_INSTRUCAO_COBRANCA, IC.CODIGO_INSTRUCAO_COBRANCA, IC.DESCRICAO, UPPER(IC.CAMPO_MODIFICACAO) CAMPO,"
      " IC.TIPO_COMPLEMENTO, IC.TIPO_MODIFICACAO, NVL(IC.COMPLEMENTO, 0) COMPLEMENTO,"
      " NVL(IC.ATUALIZA_TITULO, 0) ATUALIZA_TITULO, NVL(IC.NECESSITA_APROVACAO, 0) NECESSITA_APROVACAO,"
      " TALVO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(IC.CODIGO_INSTRUCAO_COBRANCA) PERMISSAO_USUARIO"
      " FROM TALVO_FIN.INSTRUCAO_COBRANCA IC WHERE IC.CODIGO_INSTRUCAO_COBRANCA = :codigo";
  if (somenteTituloReceber) sql += " AND NVL(IC.VISIVEL_TITULO_RECEBER, 0) = 1";
  sql += " ORDER BY IC.ID_INSTRUCAO_COBRANCA";
  q.SQL().SetText(sql);
  // A code that is no number is no instruction.
  double valor = 0;
  if (!db::TryStrToFloat(codigo.AsString(), valor)) return r;
  q.ParamByName("codigo").SetAsFloat(valor);
  q.Open();
  // If a code has several rows, the one with the lowest ID_INSTRUCAO_COBRANCA is read, because of
  // the ORDER BY.
  if (q.IsEmpty()) return r;
  r.encontrada = true;
  r.id = q.FieldByName("ID_INSTRUCAO_COBRANCA").Value();
  r.codigo = q.FieldByName("CODIGO_INSTRUCAO_COBRANCA").Value();
  r.descricao = Texto(q.FieldByName("DESCRICAO"));
  r.campo_modificacao = Texto(q.FieldByName("CAMPO"));
  // Trimmed and upper-cased because the kind is later compared with exact capitals such as "D" and
  // "N".
  r.tipo_complemento = QString::fromStdString(Texto(q.FieldByName("TIPO_COMPLEMENTO"))).trimmed().toUpper().toStdString();
  r.tipo_modificacao = Texto(q.FieldByName("TIPO_MODIFICACAO"));
  r.complemento = q.FieldByName("COMPLEMENTO").AsFloat() == 1;
  r.atualiza_titulo = q.FieldByName("ATUALIZA_TITULO").AsFloat() == 1;
  r.necessita_aprovacao = q.FieldByName("NECESSITA_APROVACAO").AsFloat() == 1;
  r.permitida = q.FieldByName("PERMISSAO_USUARIO").AsFloat() == 1;
  return r;
}

std::string TextoInstrucaoNaoPermitida(const std::string& descricao) {
  return "Operação não permitida! Usuário: \"" + UsuarioAtual() +
         "\", não tem permissão na instrução de cobrança: \"" + descricao + "\".  Por favor, verifique";
}

void PreparaComplemento(ui::DBEdit* edit, db::Field& complemento, const TInstrucaoCobranca& instrucao) {
  // Undoes what an earlier instruction left behind. After a "V" the field is still read-only, and
  // it has to be writable again before a new value goes in.
  edit->SetEditMask("");
  complemento.ReadOnly = false;
  if (instrucao.complemento) {
    edit->SetEnabled(true);
    edit->SetColor(Qt::white);
    if (instrucao.tipo_complemento == "D") {
      edit->SetEditMask("99/99/0000");
    } else if (instrucao.tipo_complemento == "V") {
      // The "." is written first, since the next line closes the field to writing.
      complemento.SetAsString(".");
      complemento.ReadOnly = true;
    }
  } else {
    complemento.SetAsString(".");
    edit->SetEnabled(false);
    edit->SetColor(ui::ReadOnlyColor());
  }
  edit->Refresh();
}

std::string VerificaComplemento(const std::string& tipo, const std::string& texto) {
  const QString t = QString::fromStdString(texto).trimmed();
  if (tipo == "D") {
    // QDate rejects days that do not exist: 31/02/2024 is invalid, 29/02/2024 is valid.
    const QDate d = QDate::fromString(t, "dd/MM/yyyy");
    if (!d.isValid()) return "Data inválida. Por favor, verifique!";
  } else if (tipo == "N") {
    // Digits are required on both sides of the point, so "1234,56", ".5" and an empty text are
    // refused.
    static const QRegularExpression numero("^-?[0-9]+(\\.[0-9]+)?$");
    if (!numero.match(t).hasMatch()) return "Valor inválido. Informe o número com ponto decimal (ex.: 1234.56)!";
    // The sign alone does not refuse the number: "-0.00" is not below 0 and passes.
    if (t.startsWith('-') && NumeroOuPadrao(t.toStdString(), 0) < 0) return "Não são permitidos valores negativos!";
  }
  return {};
}

std::string ComplementoNumero(double valor) {
  char b[64];
  std::snprintf(b, sizeof b, "%.2f", valor);
  return b;
}
