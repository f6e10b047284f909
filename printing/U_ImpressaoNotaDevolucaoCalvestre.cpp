// The Calvestre return form. Built on the return family's queries (the main
// one put in entry-number order, the item one given the product's short
// fiscal classification) and on the continued-page kit: a row and its ICMS
// note stay on one page, and a page is closed as continued only when another
// line follows. The write-back marks the return "I" alone (no number, no
// sequence) through the run's ledger, once the job went out.
#include "printing/U_ImpressaoNotaDevolucaoCalvestre.h"

#include <cmath>
#include <string>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/PaginasContinuadas.h"
#include "printing/TelaDevolucaoNotaSaida.h"
#include "printing/U_ImpressaoNotaDevolucao.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;
using nota_devolucao::NotaDevolucao;

namespace {

constexpr const char* kMoeda = "###,###,##0.00";
constexpr int kPrimeiraLinha = 21;  // the item area: lines 21 to 38
constexpr int kUltimaLinha = 38;

nota_devolucao::Consultas Consultas() {
  nota_devolucao::Consultas c;
  c.substituicao = false;
  c.descontos = false;
  c.volumesZero = true;  // the volumes come from the returned invoices
  c.clienteProprio = true;
  return c;
}

using impressao::Campo;
using impressao::Numero;
using impressao::Nulo;

class Calvestre {
 public:
  Calvestre(NotaDevolucao& n, const nota_devolucao::Consultas& c) : n_(n), rd_(n.rd), c_(c) {
    const std::string t = n_.NumeroInteiro();
    numero_ = t.size() > 6 ? t.substr(t.size() - 6) : t;
    documento_ = n_.DocumentoCliente();
  }

  void Compoe() {
    Cabecalho(false);
    db::Query& i = Itens();
    impressao::Continuacao c;
    c.primeiraLinha = kPrimeiraLinha;
    c.capacidade = kUltimaLinha - kPrimeiraLinha + 1;
    c.primeiraLinhaSeguinte = kPrimeiraLinha;
    c.capacidadeSeguinte = kUltimaLinha - kPrimeiraLinha + 1;
    c.aTransportar = [this](int, double total) {
      rd_.Imp(kUltimaLinha + 1, 28, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", total));
    };
    c.asteriscos = [this](int) { Asteriscos(); };
    c.cabecalho = [this](int) { Cabecalho(true); };
    c.deTransporte = [this](int, int linha, double total) {
      rd_.Imp(linha, 10, "DE TRANSPORTE .....  " + Mascara(kMoeda, total));
    };
    impressao::PaginasContinuadas paginas(&rd_, c);
    for (i.First(); !i.Eof(); i.Next()) {
      const bool nota = !Nulo(i, "OBSERVACAO");
      // A row and its note share a page.
      if (nota && paginas.LinhaSeguinte() >= kUltimaLinha) paginas.Continua();
      Item(paginas.ProximaLinha(), i);
      if (nota) rd_.Imp(paginas.ProximaLinha(), 15, Copia(JuntaLinhas(Campo(i, "OBSERVACAO")), 1, 80));
      paginas.Soma(db::RoundSignificant(Numero(i, "QUANTIDADE") * Numero(i, "VALOR_UNITARIO")));
    }
    Rodape();
  }

 private:
  // The family's item query with the product's short classification, by product code.
  db::Query& Itens() {
    if (!itens_) {
      itens_ = std::make_unique<db::Query>(n_.nota.GetDatabase());
      itens_->SQL().SetText(
          "SELECT Y.*, CF2.CODIGO_CLASSIFICACAO FROM (" + nota_devolucao::SqlItens(c_) +
          ") Y LEFT JOIN TALVO_VEN.PRODUTO P2 ON P2.SEQUENCIAL_PRODUTO = Y.SEQUENCIAL_PRODUTO"
          " LEFT JOIN TALVO_FIS.CLASSIFICACAO_FISCAL CF2 ON CF2.ID_CLASSIFICACAO_FISCAL = P2.ID_CLASSIFICACAO_FISCAL"
          " ORDER BY Y.CODIGO_PRODUTO, Y.ID_DEVOLUCAO_CLIENTE_ITEM");
    }
    itens_->Close();
    itens_->ParamByName("ID_DEVOLUCAO_CLIENTE").SetValue(n_.nota.FieldByName("ID_DEVOLUCAO_CLIENTE").Value());
    itens_->Open();
    return *itens_;
  }

  void Cabecalho(bool continuacao) {
    rd_.Imp(2, 109, "X");
    rd_.Imp(3, 124, numero_);
    rd_.Imp(7, 2, Copia(n_.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25));
    rd_.Imp(7, 47, n_.Texto("CODIGO_NATUREZA_OPERACAO"));
    rd_.Imp(10, 2, n_.Texto("RAZAO_SOCIAL_CLIENTE"));
    rd_.Imp(10, 90, documento_);
    rd_.Imp(10, 125, n_.Data("DATA_EMISSAO"));
    rd_.Imp(12, 2, n_.Texto("ENDERECO_CLIENTE"));
    rd_.Imp(12, 65, n_.Texto("BAIRRO_CLIENTE"));
    // A continued page cuts the code's digits, whether it is stored with its dash or without.
    const std::string cep = n_.Texto("CEP_CLIENTE");
    const std::string digitos = SomenteNumeros(cep);
    rd_.Imp(12, 104, continuacao ? Copia(digitos, 1, 5) + "-" + Copia(digitos, 6, 3) : cep);
    rd_.Imp(12, 125, n_.Data("DATA_ENTRADA"));
    rd_.Imp(14, 2, n_.Texto("CIDADE_CLIENTE"));
    rd_.Imp(14, 84, n_.Texto("UF_CLIENTE"));
    rd_.Imp(14, 90, n_.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
    // The first page shows the time of printing; a continued page the entry's
    // time of day, when the entry date has one (a bare date shows none).
    if (!continuacao) {
      rd_.Imp(14, 126, db::FormatDateTime("hh:nn:ss", db::NowLocal()));
    } else if (!n_.Nulo("DATA_ENTRADA")) {
      const double d = n_.nota.FieldByName("DATA_ENTRADA").AsDateTime();
      if (d != std::floor(d)) rd_.Imp(14, 126, db::FormatDateTime("hh:nn:ss", d));
    }
  }

  void Item(int l, const db::Query& i) {
    rd_.Imp(l, 1, RetRec(Campo(i, "CODIGO_PRODUTO"), 8));
    rd_.Imp(l, 10, Copia(Campo(i, "DESCRICAO_PRODUTO"), 1, 50));
    rd_.Imp(l, 62, Campo(i, "CODIGO_CLASSIFICACAO"));
    rd_.Imp(l, 67, Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"));
    rd_.Imp(l, 74, Campo(i, "CODIGO_UNIDADE_MEDIDA"));
    rd_.Imp(l, 84, RetRec(Mascara("##0.000#", Numero(i, "QUANTIDADE")), 10));
    rd_.Imp(l, 95, RetRec(Mascara(kMoeda, Numero(i, "VALOR_UNITARIO")), 10));
    rd_.Imp(l, 115, RetRec(Mascara(kMoeda, db::RoundSignificant(Numero(i, "QUANTIDADE") * Numero(i, "VALOR_UNITARIO"))),
                           11));
    rd_.Imp(l, 132, RetRec(Nulo(i, "ALIQUOTA_ICMS") ? Mascara("###%", 0) : Mascara("0%", Numero(i, "ALIQUOTA_ICMS")), 5));
  }

  // The totals and carrier boxes of a page that continues, and its foot number.
  void Asteriscos() {
    for (int l : {42, 44})
      for (int c : {14, 40, 63, 93, 123}) rd_.Imp(l, c, "******");
    rd_.Imp(47, 6, "****************");
    rd_.Imp(47, 82, "***");
    rd_.Imp(47, 87, "********");
    rd_.Imp(47, 102, "***");
    rd_.Imp(47, 114, "********");
    rd_.Imp(49, 6, "****************");
    rd_.Imp(49, 65, "****************");
    rd_.Imp(49, 102, "***");
    rd_.Imp(49, 114, "*********");
    rd_.Imp(51, 6, "***");
    rd_.Imp(51, 28, "*****");
    rd_.Imp(51, 103, "*******");
    rd_.Imp(51, 127, "*******");
    rd_.Imp(63, 124, numero_);
  }

  std::string Volumes() {
    db::Query v(n_.nota.GetDatabase());
    v.SQL().SetText(
        "SELECT SUM(ns.quantidade_volumes) volumes FROM talvo_mat.nota_saida ns"
        "  JOIN talvo_ven.devolucao_cliente_nota dcn ON dcn.sequencial_nota_saida = ns.sequencial_nota_saida"
        " WHERE dcn.id_devolucao_cliente = :id_devolucao_cliente");
    v.ParamByName("id_devolucao_cliente").SetValue(n_.nota.FieldByName("ID_DEVOLUCAO_CLIENTE").Value());
    v.Open();
    const std::string t = v.Eof() ? std::string() : Campo(v, "VOLUMES");
    v.Close();
    return t;
  }

  void Rodape() {
    const std::string obs = JuntaLinhas(n_.Texto("OBSERVACAO"));
    for (int k = 0; k < 3; ++k) {
      const std::string p = Copia(obs, 1 + 80 * k, 80);
      if (!p.empty()) rd_.Imp(36 + k, 30, p);
    }
    const auto dinheiro = [&](const char* coluna, int largura) {
      return AlinhaDireita(Mascara(kMoeda, n_.Valor(coluna)), largura);
    };
    rd_.Imp(42, 10, dinheiro("BASE_ICMS", 15));
    rd_.Imp(42, 35, dinheiro("IMPOSTO_ICMS", 15));
    rd_.Imp(42, 72, "0,00");
    rd_.Imp(42, 99, "0,00");
    rd_.Imp(42, 114, dinheiro("TOTAL_PRODUTOS", 21));
    rd_.Imp(44, 10, dinheiro("FRETE", 15));
    rd_.Imp(44, 72, "0,00");
    rd_.Imp(44, 91, dinheiro("VALOR_TOTAL_IPI", 15));
    rd_.Imp(44, 114, dinheiro("VALOR_TOTAL", 21));
    rd_.Imp(47, 2, n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    rd_.Imp(47, 81, n_.Texto("TIPO_FRETE"));
    rd_.Imp(47, 85, n_.Texto("PLACA_VEICULO"));
    rd_.Imp(47, 107, n_.Texto("CGC_TRANSPORTADORA"));
    rd_.Imp(49, 2, n_.Texto("ENDERECO_TRANSPORTADORA"));
    rd_.Imp(49, 64, n_.Texto("CIDADE_TRANSPORTADORA"));
    rd_.Imp(49, 101, n_.Texto("UF_TRANSPORTADORA"));
    rd_.Imp(49, 107, n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    rd_.Imp(51, 4, Volumes());
    rd_.Imp(51, 21, n_.Texto("ESPECIE_VOLUMES"));
    rd_.Imp(51, 103, AlinhaDireita(Mascara("#,##0.000", n_.Valor("PESO_BRUTO")), 9));
    rd_.Imp(51, 126, AlinhaDireita(Mascara("#,##0.000", n_.Valor("PESO_LIQUIDO")), 9));
    db::Query& r = n_.Referenciadas();
    if (!r.Eof()) rd_.Imp(53, 23, "ENTRADA DEVOLUCAO REFERENTE A:");
    for (int l = 54; l <= 57 && !r.Eof(); ++l, r.Next())
      rd_.Imp(l, 23, "NOTA FISCAL Nro. " + Campo(r, "NOTA_SAIDA") + " EMITIDA EM: " + Campo(r, "DATA_EMISSAO"));
    rd_.Imp(62, 124, numero_);
  }

  NotaDevolucao& n_;
  print::ImpressoraMatricial& rd_;
  const nota_devolucao::Consultas& c_;
  std::string numero_, documento_;
  std::unique_ptr<db::Query> itens_;
};

}  // namespace

void ImprimeNotaDevolucaoCalvestre(void* dono, void* impressora) {
  print::ImpressoraMatricial& rd = *static_cast<print::ImpressoraMatricial*>(impressora);
  const TF_Devolucao_Nota_Saida* tela = nota_devolucao::Tela(dono);
  db::Database& banco = DataModule_Library->Database1;
  const nota_devolucao::Consultas c = Consultas();
  // The queries open before the job: a failure here leaves no job behind.
  db::Query q(&banco);
  q.SQL().SetText("SELECT Z.* FROM (" + nota_devolucao::SqlNota(c) + ") Z ORDER BY Z.NOTA_ENTRADA, Z.ID_DEVOLUCAO_CLIENTE");
  q.ParamByName("propriedade").SetAsFloat(tela ? tela->id_propriedade_rural : 0);
  q.Open();
  impressao::Execucao e;
  e.pagina = {66, 140, print::TamanhoLPP::Seis, print::FonteTamanho::S12cpp};
  e.setup = false;
  impressao::Executa(rd, banco, q, e, [&]() -> impressao::Gravacao {
    // The entry invoice's stored number, whatever the form control says.
    const db::Field& guardado = q.FieldByName("NOTA_ENTRADA");
    NotaDevolucao n(rd, q, c, guardado.IsNull() ? 0 : guardado.AsFloat());
    Calvestre(n, c).Compoe();
    // A cancelled entry invoice prints and leaves its return as it is.
    if (q.FieldByName("SITUACAO").AsString() == "C") return {};
    const double devolucao = q.FieldByName("ID_DEVOLUCAO_CLIENTE").AsFloat();
    return [devolucao](db::Connection& con) {
      con.ExecuteWith("UPDATE talvo_ven.devolucao_cliente SET situacao = 'I' WHERE id_devolucao_cliente = :id_devolucao_cliente",
                      {{"id_devolucao_cliente", devolucao}});
    };
  });
  q.Close();
}

void RegistraLayoutNotaDevolucaoCalvestre() {
  RegistraLayoutImpressao("ImprimeNotaDevolucaoCalvestre", TipoImpressao::NotaDevolucao, ImprimeNotaDevolucaoCalvestre);
}
