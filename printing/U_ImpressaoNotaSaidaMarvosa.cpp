// The Marvosa form. Each invoice prints under the number it already has, in
// a job of its own on the port of its billing type, after the printer's
// set-up (preview proposed). It is marked printed with its series and its
// order gets the print date once the job went out (never from a preview
// closed unprinted); numbers, titles and the sequence are left alone. The
// session's current company gives the parameters.
#include "printing/U_ImpressaoNotaSaidaMarvosa.h"

#include <memory>
#include <string>

#include "billing/U_Nota_Faturada.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/U_ImpressaoNotaSaidaTronvale.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;

namespace {

constexpr const char* kPrg = "/*PRG#6197*/";
constexpr const char* kMoeda = "###,###,##0.00";
constexpr const char* kSemPorta = "Não há cadastro de porta para impressão para o tipo de faturamento.";
constexpr const char* kAutorizacao = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";

using impressao::Campo;
using impressao::Numero;
using impressao::Nulo;
using impressao::Data;
std::string Valor10(double v) { return RetRec(Mascara(kMoeda, v), 10); }

// A query of the layout's own on the shared database, open.
std::unique_ptr<db::Query> Consulta(const std::string& sql, const db::Value& chave, const char* parametro) {
  auto q = std::make_unique<db::Query>(&DataModule_Library->Database1);
  q->SQL().SetText(sql);
  q->ParamByName(parametro).SetValue(chave);
  q->Open();
  return q;
}

// The ICMS a public body is spared: each item's base less its reduction (to
// the cent) at its ICMS group's rate (to the cent), for the order's category
// and the client state's region.
const std::string kSqlIcmsDescontado = std::string("SELECT ") + kPrg +
    " NVL(SUM(ROUND((I.BASE_CALCULO_ICMS - ROUND(I.BASE_CALCULO_ICMS * NVL(IG.PERCENTUAL_REDUCAO_BASE, 0) / 100, 2))"
    " * IG.ALIQUOTA_ICMS / 100, 2)), 0) VALOR_ICMS"
    "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
    "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
    "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
    "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
    "  JOIN TALVO_MAT.ESTADO ES ON ES.UF = CL.UF"
    "  JOIN TALVO_VEN.ITEM_GRUPO_ICMS IG ON IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS"
    "       AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
    "       AND IG.CODIGO_REGIAO_UF = ES.CODIGO_REGIAO_UF"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND IG.ALIQUOTA_ICMS > 0";

// The reduced bases by rate: the distinct (rate, base) tax rows of the
// invoice with an observation, when one of its products' ICMS groups reduces
// the base for the order's category and the client state's region.
const std::string kSqlBaseReduzida = std::string("SELECT ") + kPrg +
    " V.ALIQUOTA, SUM(V.BASE_CALCULO) BASE_CALCULO FROM ("
    "SELECT DISTINCT T.ALIQUOTA, T.BASE_CALCULO FROM TALVO_FIS.TRIBUTACAO_SAIDA T"
    " WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND T.ALIQUOTA > 0 AND T.OBSERVACOES IS NOT NULL"
    "   AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
    "                 JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
    "                 JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
    "                 JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "                 JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
    "                 JOIN TALVO_MAT.ESTADO ES ON ES.UF = CL.UF"
    "                 JOIN TALVO_VEN.ITEM_GRUPO_ICMS IG ON IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS"
    "                WHERE I.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA"
    "                  AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
    "                  AND IG.CODIGO_REGIAO_UF = ES.CODIGO_REGIAO_UF"
    "                  AND IG.PERCENTUAL_REDUCAO_BASE > 0)) V"
    " GROUP BY V.ALIQUOTA ORDER BY V.ALIQUOTA";

class Composicao {
 public:
  explicit Composicao(NotaAtual& n) : n_(n), rd_(n.rd), f_(n.f), chave_(n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value()) {}

  void Compoe() {
    Porta();
    // The printer's set-up after the job is open, on the port just set; a cancel ends the run quietly.
    if (!rd_.Setup()) ui::Abort();
    numero_ = Mascara("000000", n_.numero);
    Parametros();
    Cabecalho(true);
    suframa_ = SuframaValida(n_);
    Titulos();
    Corpo();
    const int linha = Adicionais();
    if (paginas_ > 1) rd_.Imp(37, 8, kAutorizacao);
    Totais();
    Classificacoes(linha);
    Canhoto();
  }

 private:
  void ImpF(int l, int c, const std::string& t, print::TipoFonte f) { rd_.ImpF(l, c, t, {f}); }

  // The port of the invoice's billing type.
  void Porta() {
    const std::string especie = n_.Texto("ESPECIE"), categoria = n_.Texto("CATEGORIA_PEDIDO_NOTA");
    const int tipo = especie == "NS" && categoria == "99" ? 4 : especie == "NA" && categoria == "150" ? 5 : 3;
    auto q = Consulta(std::string(" SELECT ") + kPrg +
                          " porta_impressora FROM TALVO_VEN.TIPO_FATURAMENTO "
                          "  WHERE id_tipo_faturamento = :tipo_faturamento ",
                      db::Value(tipo), "tipo_faturamento");
    if (q->IsEmpty()) {
      ui::MessageDlg(kSemPorta, ui::mtWarning, ui::mbOK);
      ui::Abort();
    }
    rd_.PortaComunicacao = Campo(*q, "PORTA_IMPRESSORA");
  }

  // The session's current company's sales parameters (seal line, freight box).
  void Parametros() {
    f_.Q_Parametros.Close();
    f_.Q_Parametros.ParamByName("codigo_empresa").SetValue(static_cast<double>(EmpresaAtual()));
    f_.Q_Parametros.Open();
  }

  // Table A; the exit time and the seal line on the first page only.
  void Cabecalho(bool primeira) {
    rd_.Imp(6, 52, "XX");
    ImpF(6, 70, numero_, print::expandido);
    ImpF(11, 2, Copia(n_.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40), print::comp17);
    ImpF(11, 28, CodigoOperacao(n_.Texto("CODIGO_NATUREZA_OPERACAO")), print::comp20);
    const std::string tipo = n_.Texto("TIPO_PESSOA");
    ImpF(14, 2, Copia(n_.Texto("NOME_CLIENTE"), 1, 94), print::comp17);
    rd_.Imp(14, 53, DocumentoCliente(tipo, n_.Texto("CGC_CLIENTE")));
    rd_.Imp(14, 73, n_.Data("DATA_EMISSAO"));
    ImpF(16, 2, Copia(n_.Texto("ENDERECO_CLIENTE"), 1, 77), print::comp17);
    ImpF(16, 49, Copia(n_.Texto("BAIRRO_CLIENTE"), 1, 23), print::comp17);
    rd_.Imp(16, 62, n_.Texto("CEP_CLIENTE"));
    rd_.Imp(16, 73, n_.Data("DATA_SAIDA"));
    rd_.Imp(18, 2, n_.Texto("CIDADE_CLIENTE"));
    ImpF(18, 38, n_.Texto("FONE_CLIENTE"), print::comp17);
    rd_.Imp(18, 49, n_.Texto("UF_CLIENTE"));
    rd_.Imp(18, 53, tipo == "E" ? std::string("ISENTO") : n_.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
    if (!primeira) return;
    rd_.Imp(18, 74, db::FormatDateTime("hh:nn:ss", DataHoraServidor()));
    if (!f_.Q_Parametros.IsEmpty() && Numero(f_.Q_Parametros, "UTILIZA_SELO_FISCAL") == 1)
      rd_.Imp(19, 14, "ESTA NF ACOMPANHA SELO FISCAL N. " + n_.Texto("SELO_FISCAL"));
  }

  // Three titles a row from line 21, first page only.
  void Titulos() {
    db::Query& q = f_.Q_Fatura;
    q.Close();
    q.ParamByName("sequencial_nota_saida").SetValue(chave_);
    q.Open();
    const int datas[3] = {8, 34, 60}, valores[3] = {19, 45, 71};
    for (int t = 0; !q.Eof(); q.Next(), ++t) {
      rd_.Imp(21 + t / 3, datas[t % 3], Data(q, "DATA_VENCIMENTO"));
      rd_.Imp(21 + t / 3, valores[t % 3], AlinhaDireita(Mascara(kMoeda, Numero(q, "VALOR")), 10));
    }
    q.Close();
  }

  // Table B.
  void Linha(int linha, const db::Query& i) {
    if (!Nulo(i, "CODIGO_PRODUTO") && !Campo(i, "CODIGO_PRODUTO").empty()) {
      const bool kg = Campo(i, "CODIGO_UNIDADE_MEDIDA") == "KG";
      ImpF(linha, 2, RetRec(Mascara("#####", Numero(i, "CODIGO_PRODUTO")), 5), print::comp12);
      ImpF(linha, 8,
           kg ? Copia(Campo(i, "DESCRICAO"), 1, 20) + " - " + Mascara("00#.###", Numero(i, "QUANTIDADE"))
              : Copia(Campo(i, "DESCRICAO"), 1, 27),
           print::comp12);
      ImpF(linha, 31, Copia(Campo(i, "CODIGO_NATUREZA_OPERACAO"), 1, 25), print::comp12);
      ImpF(linha, 36, Copia(Campo(i, "CODIGO_CLASSIFICACAO"), 1, 4), print::comp12);
      ImpF(linha, 40, Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"), print::comp12);
      ImpF(linha, 44, Copia(Campo(i, "CODIGO_UNIDADE_MEDIDA"), 1, 3), print::comp12);
      ImpF(linha, 45, RetRec(Mascara("##,###.000", Numero(i, kg ? "PESO_LIQUIDO" : "QUANTIDADE")), 12), print::comp12);
      ImpF(linha, 55, RetRec(Mascara(kMoeda, Numero(i, "VALOR_UNITARIO")), 9), print::comp12);
      ImpF(linha, 65, Valor10(Numero(i, "TOTAL_ITEM")), print::comp12);
      if (!suframa_) ImpF(linha, 76, RetRec(Mascara("#0", Numero(i, "ALIQUOTA_ICMS")), 2), print::comp12);
    } else if (!Campo(i, "OBSERVACAO_CORPO").empty()) {
      ImpF(linha, 2, JuntaLinhas(Campo(i, "OBSERVACAO_CORPO")), print::comp17);
      if (Numero(i, "DESCONTO_SUFRAMA") != 0) ImpF(linha, 65, Valor10(Numero(i, "DESCONTO_SUFRAMA")), print::comp12);
    } else {
      // The load list's seal goes on the invoice of its first order in loading order only.
      if (Numero(i, "TIPO") == 3 && n_.Valor("ORDEM_CARREGAMENTO") != n_.Valor("MENOR_ORDEM_CARREGAMENTO")) return;
      ImpF(linha, 8, Copia(Campo(i, "DESCRICAO"), 1, 40), print::comp12);
      if (Numero(i, "TOTAL_ITEM") > 0) ImpF(linha, 65, Valor10(Numero(i, "TOTAL_ITEM")), print::comp12);
    }
  }

  // Table C: closes a page that continues.
  void Continua(int linha, int pagina, double total) {
    ImpF(linha, 8, "A TRANSPORTAR" + RepeteCaractere(".", 43), print::comp12);
    ImpF(linha, 66, RetRec(Mascara("##,###,##0.00", total), 9), print::comp12);
    ImpF(37, 8, kAutorizacao, print::comp12);
    const std::string dez = RepeteCaractere("*", 10), vinte = RepeteCaractere("*", 20);
    for (int l : {47, 49})
      for (int c : {2, 20, 36, 50, 67}) rd_.Imp(l, c, dez);
    rd_.Imp(52, 2, vinte), rd_.Imp(52, 53, dez), rd_.Imp(52, 63, "**"), rd_.Imp(52, 67, dez);
    rd_.Imp(54, 2, vinte), rd_.Imp(54, 44, vinte), rd_.Imp(54, 63, "**"), rd_.Imp(54, 67, dez);
    rd_.Imp(56, 2, "**");
    for (int c : {15, 33, 44, 57, 71}) rd_.Imp(56, c, dez);
    rd_.Imp(65, 13, "Folha " + Mascara("00", pagina) + " / " + Mascara("00", paginas_) + " - Continua...");
    Canhoto();
  }

  void Corpo() {
    db::Query& i = f_.Q_Item_Nota;
    i.Close();
    i.SQL().SetText(f_.Q_Item_Nota_Marvosa.SQL().Text());
    i.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave_);
    i.Open();
    int rows = 0;
    for (i.First(); !i.Eof(); i.Next()) ++rows;
    const std::vector<int> porPagina = RowsPorPaginaMarvosa(rows);
    paginas_ = static_cast<int>(porPagina.size());

    double total = 0;
    int pagina = 1, naPagina = 0, linha = 24;
    for (i.First(); !i.Eof(); i.Next()) {
      if (naPagina == porPagina[static_cast<size_t>(pagina - 1)]) {
        Continua(linha + 1, pagina, total);
        rd_.Novapagina();
        ++pagina;
        naPagina = 0;
        Cabecalho(false);
        // The carried-in line on 25; nothing carried yet leaves it blank.
        linha = 25;
        if (total > 0) {
          ImpF(linha, 8, "DE TRANSPORTE" + RepeteCaractere(".", 43), print::comp12);
          ImpF(linha, 65, Valor10(total), print::comp12);
        }
      }
      tipoFrete_ = Campo(i, "TIPO_FRETE");  // the last row's
      Linha(++linha, i);
      ++naPagina;
      total += Numero(i, "TOTAL_ITEM");
    }
  }

  // Line 59: the public body's ICMS, or the reduced bases two a line; then
  // the observations from the next free line. Returns the line after them.
  int Adicionais() {
    int linha = 60;
    if (Numero(*Consulta(std::string("SELECT ") + kPrg +
                             " NVL(VENDA_ORGAO_PUBLICO, 0) VENDA_ORGAO_PUBLICO FROM TALVO_VEN.CATEGORIA_PEDIDO"
                             " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :categoria",
                         n_.nota.FieldByName("CATEGORIA_PEDIDO_NOTA").Value(), "categoria"),
               "VENDA_ORGAO_PUBLICO") != 0) {
      const double icms = Numero(*Consulta(kSqlIcmsDescontado, chave_, "sequencial_nota_saida"), "VALOR_ICMS");
      if (icms > 0) ImpF(59, 2, "Valor do ICMS descontado R$ " + Mascara("#,###,##0.00", icms), print::comp12);
    } else {
      auto r = Consulta(kSqlBaseReduzida, chave_, "sequencial_nota_saida");
      // Two rates a line from line 59, so every rate prints.
      for (int k = 0; !r->Eof(); r->Next(), ++k) {
        const int l = 59 + k / 2, c = k % 2 == 0 ? 2 : 27;
        ImpF(l, c, "Base C.Reduz." + db::FormatFloat("0.##", Numero(*r, "ALIQUOTA")) + "%.R$", print::comp17);
        ImpF(l, c + 13, Valor10(Numero(*r, "BASE_CALCULO")), print::comp17);
        linha = l + 1;
      }
    }
    db::Query& o = f_.Q_Observacao;
    o.Close();
    o.SQL().SetText(f_.Q_Observacao_MetodoC.SQL().Text());
    o.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave_);
    o.Open();
    if (n_.Valor("TOTAL_PRODUTOS") != n_.Valor("BASE_ICMS"))
      for (; !o.Eof(); o.Next())
        for (const std::string& p : Pecas(JuntaLinhas(Campo(o, "OBSERVACAO")), 70, 3))
          if (!p.empty()) ImpF(linha++, 2, p, print::comp17);
    return linha;
  }

  // Table D.
  void Totais() {
    f_.Q_Frete.Close();
    f_.Q_Frete.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave_);
    f_.Q_Frete.ParamByName("tipo_frete").SetAsString(tipoFrete_);
    f_.Q_Frete.Open();
    const bool semFrete = (f_.Q_Parametros.IsEmpty() || Numero(f_.Q_Parametros, "IMPRIME_FRETE_NOTA") == 0) &&
                          (f_.Q_Frete.IsEmpty() || Campo(f_.Q_Frete, "TIPO_FRETE") != "1");
    rd_.Imp(47, 3, Valor10(n_.Valor("BASE_ICMS")));
    rd_.Imp(47, 20, Valor10(n_.Valor("IMPOSTO_ICMS")));
    rd_.Imp(47, 70, Valor10(n_.Valor("TOTAL_PRODUTOS")));
    rd_.Imp(49, 3, semFrete ? RetRec("0,00", 10) : Valor10(n_.Valor("FRETE")));
    rd_.Imp(49, 36, Valor10(n_.Valor("DESPESAS_ACESSORIAS")));
    rd_.Imp(49, 50, Valor10(n_.Valor("VALOR_TOTAL_IPI")));
    rd_.Imp(49, 70, Valor10(n_.Valor("VALOR_TOTAL")));
    rd_.Imp(52, 2, n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    rd_.Imp(52, 50, n_.Texto("TIPO_FRETE"));
    ImpF(52, 53, n_.Texto("PLACA_VEICULO"), print::comp12);
    rd_.Imp(52, 65, DocumentoTransportadoraPorTipo(n_.Texto("TIPO_PESSOA_TRANSP"), n_.Texto("CGC_TRANSPORTADORA")));
    rd_.Imp(54, 2, n_.Texto("ENDERECO_TRANSPORTADORA"));
    rd_.Imp(54, 44, n_.Texto("CIDADE_TRANSPORTADORA"));
    rd_.Imp(54, 63, n_.Texto("UF_TRANSPORTADORA"));
    const std::string inscricao = n_.Texto("INSCRICAO_ESTADUAL_TRANSP");
    if (!inscricao.empty() && inscricao != "0") rd_.Imp(54, 66, inscricao);
    rd_.Imp(56, 6, n_.Texto("QUANTIDADE_VOLUMES"));
    rd_.Imp(56, 19, n_.Texto("ESPECIE_VOLUMES"));
    rd_.Imp(56, 33, n_.Texto("MARCA"));
    if (n_.Texto("TIPO_PESSOA") == "E") rd_.Imp(56, 56, RetRec(Mascara("###.00", n_.Valor("PESO_BRUTO")), 10));
    rd_.Imp(56, 70, RetRec(Mascara("###.00", n_.Valor("PESO_LIQUIDO")), 10));
    ImpF(57, 13, "Vendedor: " + Copia(n_.Texto("NOME_FANTASIA_REPRESENTANTE"), 1, 30) + n_.Texto("FONE_REPRESENTANTE"),
         print::comp17);
    ImpF(58, 7, n_.Texto("NUMERO_PEDIDO"), print::comp17);
    ImpF(58, 28, n_.Texto("CODIGO_REPRESENTANTE"), print::comp17);
    rd_.Imp(58, 35, "Seq." + Mascara("000", n_.Valor("ORDEM_CARREGAMENTO")));
    if (paginas_ > 1) rd_.Imp(65, 13, "Folha " + Mascara("00", paginas_) + " / " + Mascara("00", paginas_));
  }

  // Up to eight classifications, four a line, from the line after the observations.
  void Classificacoes(int linha) {
    auto q = Consulta(std::string(" SELECT ") + kPrg +
                          " DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, "
                          "        CF.CODIGO_NCM Classificacao_Fiscal "
                          "   FROM Talvo_Fis.Classificacao_Fiscal CF, "
                          "        TALVO_VEN.PRODUTO P, "
                          "        TALVO_VEN.ITEM_SAIDA_PRODUTO NS "
                          "  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal "
                          "    AND P.Sequencial_Produto                = NS.Sequencial_Produto "
                          "    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA "
                          "  ORDER BY 1, 2",
                      chave_, "SEQ_NOTA");
    if (paginas_ > 1) ++linha;
    const int colunas[4] = {2, 18, 34, 50};
    for (int k = 0; !q->Eof() && k < 8; q->Next(), ++k)
      ImpF(linha + k / 4, colunas[k % 4], Campo(*q, "CODIGO_CLASSIFICACAO") + "-" + Campo(*q, "CLASSIFICACAO_FISCAL"),
           print::comp17);
  }

  // Table E, the receipt stub of every page.
  void Canhoto() {
    ImpF(69, 24, Copia(n_.Texto("NOME_CLIENTE"), 1, 60), print::comp17);
    rd_.Imp(69, 57, RetRec(Mascara("#0.00", n_.Valor("VALOR_TOTAL")), 10));
    ImpF(69, 71, numero_, print::expandido);
  }

  NotaAtual& n_;
  print::ImpressoraMatricial& rd_;
  TF_Nota_Faturada& f_;
  const db::Value chave_;
  std::string numero_;
  bool suframa_ = false;
  int paginas_ = 1;
  std::string tipoFrete_;
};

void Imprime(TF_Nota_Faturada& f) {
  print::ImpressoraMatricial& rd = f.RDprint;
  db::Database& banco = DataModule_Library->Database1;

  impressao::Execucao e;
  e.pagina.linhas = 72;
  e.pagina.colunas = 83;
  e.pagina.lpp = print::TamanhoLPP::Seis;
  e.pagina.fonte = print::FonteTamanho::S10cpp;
  e.pagina.gerenciador = true;
  e.pagina.preview = true;  // proposed; the clerk may switch it off in the set-up
  e.setup = false;          // asked by the invoice, once its port is set
  e.umTrabalhoPorDocumento = true;

  db::Query& q = f.Q_Imprime_Nota;
  q.Close();
  q.SQL().SetText(f.sql_impressao);
  q.SQL().Add(" AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)");
  q.SQL().Add(" ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA");
  q.Open();
  try {
    impressao::Executa(rd, banco, q, e, [&]() -> impressao::Gravacao {
      NotaAtual n{f, rd, q};
      n.reimpressao = q.FieldByName("SITUACAO").AsString() == "I";
      n.numero = q.FieldByName("NOTA_SAIDA").AsFloat();
      f.numero_nota_inicial = n.numero;
      Composicao(n).Compoe();
      return GravacaoSerieImpressa(q, kPrg);
    });
  } catch (...) {
    q.Close();
    throw;
  }
  q.Close();
}

}  // namespace

namespace nota_saida {

std::vector<int> RowsPorPaginaMarvosa(int rows) {
  std::vector<int> paginas{rows < 11 ? rows : 11};
  for (int resto = rows - 11; resto > 0; resto -= paginas.back()) paginas.push_back(resto <= 11 ? resto : 10);
  return paginas;
}

}  // namespace nota_saida

void ImprimeNotaSaidaMarvosa(void* formulario) { Imprime(FormDoArgumento(formulario)); }

void RegistraLayoutNotaSaidaMarvosa() {
  RegistraLayoutImpressao("ImprimeNotaSaidaMarvosa", TipoImpressao::NotaSaida, &ImprimeNotaSaidaMarvosa);
}
