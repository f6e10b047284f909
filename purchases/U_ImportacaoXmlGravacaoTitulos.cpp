// The save's payables and links: cattle orders and occurrence reports tied to the invoice, the
// payable titles with their costs and approval, the transfer orders' box quantities. Each step runs
// inside the save's transaction and fails by raising; the save words and rolls back.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/U_TALVO.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_TitulosPagarNota.h"

namespace compras {

namespace {

double Num(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
int64_t Centavos(double v) { return std::llround(db::DecimalRound(v, 2) * 100); }

constexpr const char* kFornecedorInativo =
    " - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";

// The report's link to the invoice; a report going out again ('R') is never tied.
void LigaBoletim(db::Connection& c, const db::Value& boletim, const db::Value& nota, bool marcaNota) {
  std::string sql = "UPDATE /*PRG #1754*/ TALVO_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = :NOTA";
  if (marcaNota) sql += ", NOTA_ENTRADA = :MARCA";
  sql += " WHERE ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM AND NVL(OPERACAO, ' ') <> 'R'";
  db::Params p{{"NOTA", nota}, {"BOLETIM", boletim}};
  if (marcaNota) p.push_back({"MARCA", db::Value(nota.IsNull() ? 0.0 : 1.0)});
  c.ExecuteWith(sql, p);
}

// One row of the payables grid as the save writes it.
struct Parcela {
  db::Value fornecedor;
  double vencimento = 0;  // day number
  double valor = 0;
  bool aprovado = false;
  bool adiantamento = false;
  db::Value titulo;  // an advance's own title
};

}  // namespace

void ImportacaoXml::VinculaOrdensAnimais(double notaEntrada) {
  if (!Politica().gruposDireita || ordem_compra_animais != 1 || RxMemoryOcAnimais.IsEmpty()) return;
  db::Connection& c = Base().Session();
  db::MemTable& t = RxMemoryOcAnimais;
  try {
    for (t.First(); !t.Eof(); t.Next())
      c.ExecuteWith(
          "INSERT /*PRG #1754*/ INTO TALVO_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO (ID_NOTA_ENTRADA_ORD_COMP_GADO,"
          " SEQUENCIAL_NOTA_ENTRADA, ID_ORDEM_COMPRA_GADO)"
          " VALUES (TALVO_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO.NEXTVAL, :NOTA, :ORDEM)",
          {{"NOTA", notaEntrada}, {"ORDEM", t.FieldByName("ID_ORDEM_COMPRA_GADO").Value()}});
  } catch (const std::exception& e) {
    throw std::runtime_error(
        std::string(" - Operação não realizada! Problemas ao adicionar o Ordem de Compra de Animais!") + e.what());
  }
}

void ImportacaoXml::VinculaBoletins(double notaEntrada) {
  if (!Politica().gruposDireita || solicita_boletim_ocorrencia != 1 || RxMemoryBO.IsEmpty()) return;
  db::Connection& c = Base().Session();
  const bool marcaNota = q_CategoriaEntrada.Active() && !q_CategoriaEntrada.IsEmpty() &&
                         Num(q_CategoriaEntrada.FieldByName("IMPRIME_NOTA_DEVOLUCAO").Value()) == 0;
  db::MemTable& t = RxMemoryBO;
  db::Value atual;
  try {
    for (t.First(); !t.Eof(); t.Next()) {
      atual = t.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").Value();
      LigaBoletim(c, atual, db::Value(notaEntrada), marcaNota);
    }
    AjustaRegraFinanceiraBoletim(notaEntrada);
  } catch (const std::exception& e) {
    // The report being tied when it failed is untied again inside the same transaction.
    if (!atual.IsNull()) {
      try {
        LigaBoletim(c, atual, db::Value(), marcaNota);
      } catch (...) {
        // The first error is the one the save reports.
      }
    }
    throw std::runtime_error(std::string(" - Operação não realizada! Problemas ao adicionar o B.O.!") + e.what());
  }
}

void ImportacaoXml::InsereTitulos(double notaEntrada) {
  if (RxMTitulos.State() != db::DataSetState::Browse) RxMTitulos.Post();
  if (RxMTitulos.IsEmpty()) return;
  db::Connection& c = Base().Session();
  const db::Value nota(notaEntrada);
  const db::Value empresa(CodigoEmpresa);

  // The local company: the user's collection parameter, on the 3.10 and legacy screens else the
  // company's own parameter for payables, else the company of the import.
  std::string sqlLocal =
      "SELECT /*PRG #1754*/ CODIGO_EMPRESA_LOCAL FROM TALVO_FIN.PARAMETRO_LOCAL_COBRANCA"
      " WHERE USUARIO = TRIM(USER) AND CODIGO_EMPRESA = :P_CODIGO_EMPRESA";
  if (geracao_ != Geracao::V3)
    sqlLocal +=
        " UNION ALL SELECT CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM TALVO_FIN.PARAMETROS"
        " WHERE CODIGO_EMPRESA = :P_CODIGO_EMPRESA AND CODIGO_EMPRESA_LOCAL_TIT_PAGAR IS NOT NULL"
        "   AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.PARAMETRO_LOCAL_COBRANCA"
        "                    WHERE USUARIO = TRIM(USER) AND CODIGO_EMPRESA = :P_CODIGO_EMPRESA)";
  db::Value local = c.QueryValue(sqlLocal, {{"P_CODIGO_EMPRESA", empresa}});
  if (local.IsNull()) local = empresa;

  const db::Value indice = c.QueryValue(
      "SELECT /*PRG #1754*/ CODIGO_INDICE FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
      {{"NOTA", nota}});
  const double emissao = std::floor(db::StrToDateTime(edt_Data));

  // The rows by due date, equal dates in the grid's order.
  std::vector<Parcela> parcelas;
  const bool adiantamentos = Politica().adiantamentos;
  db::MemTable& t = RxMTitulos;
  for (t.First(); !t.Eof(); t.Next()) {
    Parcela p;
    p.fornecedor = t.FieldByName("Fornecedor").Value();
    db::Field& venc = t.FieldByName("DataVencimento");
    // A row without a due date stops the save with the platform's conversion error.
    p.vencimento = std::floor(venc.IsNull() ? db::StrToDateTime(venc.AsString()) : venc.AsDateTime());
    db::Field& valor = t.FieldByName("Valor");
    // A row without a value cannot be paid.
    if (valor.IsNull()) throw db::ConversionError("'' não é um valor numérico válido");
    p.valor = db::DecimalRound(valor.AsFloat(), 2);
    p.aprovado = t.FieldByName("Aprovado").AsInteger() == 1;
    if (adiantamentos) {
      p.adiantamento = t.FieldByName("Adiantamento").AsInteger() == 1;
      p.titulo = t.FieldByName("SequencialTitulo").Value();
    }
    parcelas.push_back(p);
  }
  std::stable_sort(parcelas.begin(), parcelas.end(),
                   [](const Parcela& a, const Parcela& b) { return a.vencimento < b.vencimento; });

  int posicao = 0;
  for (const Parcela& p : parcelas) {
    ++posicao;
    const db::Value entidade = BuscaCampo("TALVO_MAT.FORNECEDOR", "ID_ENTIDADE", "CODIGO_FORNECEDOR", p.fornecedor);
    if (EntidadeAtiva(Num(entidade)) == 0) {
      if (geracao_ == Geracao::V3) throw std::runtime_error(kFornecedorInativo);
      ui::MessageDlg(std::string(kFornecedorInativo).substr(3), ui::mtError, ui::mbOK);
      ui::Abort();
    }
    db::Value titulo;
    if (p.adiantamento) {
      titulo = p.titulo;
      c.ExecuteWith(
          "UPDATE /*PRG #1754*/ TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :NOTA"
          " WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO",
          {{"NOTA", nota}, {"TITULO", titulo}});
      const int64_t pago = Centavos(ValorPagoNota(c, nota));
      const int64_t total = Centavos(nValotTotalNF);
      if (pago == 0 && total == 0)
        throw std::runtime_error(
            "Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!");
      if (pago > total)
        throw std::runtime_error(
            "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da "
            "nota!");
    } else {
      titulo = db::Value(ProximaSequencia("TALVO_FIN.SQ_TITULO_PAGAR"));
      TituloPagarNota novo;
      novo.titulo = titulo;
      novo.fornecedor = p.fornecedor;
      novo.emissao = emissao;
      novo.vencimento = p.vencimento;
      novo.valor = p.valor;
      novo.numero = db::Value(NumeroNota + "-" + std::to_string(posicao));
      novo.empresa = empresa;
      novo.nota = nota;
      novo.empresaLocal = local;
      novo.indice = indice;
      InsereTituloPagarNota(c, novo);
    }
    GeraCustoTituloPagar(c, nota, titulo, p.aprovado);
  }
}

void ImportacaoXml::AtualizaCaixasTransferencia(double notaEntrada) {
  Base().Session().ExecuteWith(
      "BEGIN talvo_pcp.pkg_ordem_transferencia.atualiza_qtde_cx_nota_entrada(:p_sequencial_nota_entrada); END;",
      {{"p_sequencial_nota_entrada", notaEntrada}});
}

}  // namespace compras
