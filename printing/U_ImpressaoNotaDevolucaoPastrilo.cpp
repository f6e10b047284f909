// The Pastrilo return form on the return family's run and the continued-page
// kit. Its own main query (the client's name and address, entry-number
// order), its own item rows (the product's note with its lots, then the ICMS
// notes, then the referred invoices), and its own closing write-back that
// stamps the return's lots.
#include "printing/U_ImpressaoNotaDevolucaoPastrilo.h"

#include <memory>
#include <string>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/FormatFloat.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/PaginasContinuadas.h"
#include "printing/U_ImpressaoNotaDevolucao.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;
using nota_devolucao::NotaDevolucao;

namespace {

constexpr const char* kMoeda = "###,###,##0.00";
constexpr int kPrimeiraLinha = 22;  // the item area: lines 22 to 36
constexpr int kUltimaLinha = 36;
// The plant's registration with the agriculture ministry.
constexpr const char* kRegistro = "Reg. MA-MT 07.316-4";
// The packaging declaration with the plant's empty-packaging return site.
const char* const kDeclaracao =
    "Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar "
    "os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor."
    "Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:"
    "RUA K, 815 - DIST. INDUSTRIAL - TARMEVILANDA MT - TELEFONE PARA AGENDAMENTO               (66) 5087 9364";

using impressao::Campo;
using impressao::Numero;
using impressao::Nulo;

#define ENTRADA "NE.SEQUENCIAL_NOTA_ENTRADA"

// One row per selected return, in entry-number order: the client's own name,
// address and number as stored.
std::string SqlNota() {
  return "SELECT D.ID_DEVOLUCAO_CLIENTE, D.SITUACAO SITUACAO_DEVOLUCAO, D.TIPO_NOTA, D.OBSERVACAO,"
         " D.NUMERO_NOTA_ENTRADA, NE.SEQUENCIAL_NOTA_ENTRADA, NE.NOTA_ENTRADA, NE.CODIGO_EMPRESA,"
         " NE.SITUACAO, NE.DATA_EMISSAO, NE.DATA_ENTRADA, NE.TOTAL_PRODUTOS, NE.VALOR_TOTAL, NE.FRETE,"
         " NE.ESPECIE_VOLUMES, DECODE(NE.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE, NE.PESO_BRUTO, NE.PESO_LIQUIDO,"
         " CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CL.ENDERECO || ' ' || CL.NUMERO ENDERECO_CLIENTE,"
         " CL.BAIRRO BAIRRO_CLIENTE, CL.CIDADE CIDADE_CLIENTE, CL.CEP CEP_CLIENTE, CL.UF UF_CLIENTE,"
         " CL.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE, CL.CGC CGC_CLIENTE, CL.TIPO_PESSOA,"
         " NVL(T.RAZAO_SOCIAL, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA,"
         " T.ENDERECO || ' ' || T.NUMERO ENDERECO_TRANSPORTADORA, T.CIDADE CIDADE_TRANSPORTADORA,"
         " T.UF UF_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA, T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,"
         " T.PLACA_VEICULO,"
         " TALVO_MAT.F_NATUREZA_OPERACAO(" ENTRADA ") CODIGO_NATUREZA_OPERACAO,"
         " NO.NOME DESCRICAO_NATUREZA_OPERACAO,"
         " TALVO_MAT.F_BASE_ICMS(" ENTRADA ") BASE_ICMS, TALVO_MAT.F_VALOR_ICMS(" ENTRADA ") IMPOSTO_ICMS,"
         " TALVO_MAT.F_VALOR_IPI(" ENTRADA ") VALOR_TOTAL_IPI"
         "  FROM TALVO_VEN.DEVOLUCAO_CLIENTE D"
         "  JOIN TALVO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA"
         "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NE.CODIGO_CLIENTE"
         "  LEFT JOIN TALVO_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = CL.SEQUENCIAL_TIPO_CLIENTE"
         "  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NE.SEQUENCIAL_TRANSPORTADORA"
         "  LEFT JOIN TALVO_MAT.NATUREZA_OPERACAO NO"
         "    ON TRIM(NO.CODIGO_NATUREZA_OPERACAO) = TALVO_MAT.NATUREZA_DEVOLUCAO(" ENTRADA ")"
         " WHERE D.ID_DEVOLUCAO_CLIENTE IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)"
         " ORDER BY NE.NOTA_ENTRADA, D.ID_DEVOLUCAO_CLIENTE";
}

#undef ENTRADA

// The outgoing invoices a return refers to, in number order.
std::string SqlReferenciadas() {
  return "SELECT NS.NOTA_SAIDA, NS.DATA_EMISSAO, NS.ID_PROPRIEDADE_RURAL"
         "  FROM TALVO_MAT.NOTA_SAIDA NS"
         "  JOIN TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ON DCN.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
         " WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE"
         " ORDER BY NS.NOTA_SAIDA, DCN.ID_DEVOLUCAO_CLIENTE_NOTA";
}

// The joins of a returned item: its invoice, the invoice's first line of the
// product, the client's state, and the classification and first ICMS-group
// row (for the state's region and the invoice's category) of the material's
// unit product: the product of the same material in the material's unit with
// one unit a box. A material without one is taxed by the returned product's
// own group, so no returned item drops off the printed invoice.
const char* const kJuncoesItem =
    "  FROM TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM DCI"
    "  JOIN TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ON DCN.ID_DEVOLUCAO_CLIENTE_NOTA = DCI.ID_DEVOLUCAO_CLIENTE_NOTA"
    "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = DCI.SEQUENCIAL_PRODUTO"
    "  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA"
    "  LEFT JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
    "  LEFT JOIN TALVO_VEN.PRODUTO PU ON PU.SEQUENCIAL_PRODUTO ="
    "       (SELECT MIN(U.SEQUENCIAL_PRODUTO) FROM TALVO_VEN.PRODUTO U"
    "         WHERE U.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND U.UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA"
    "           AND U.QUANTIDADE_CAIXA = 1)"
    "  LEFT JOIN TALVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL ="
    "       CASE WHEN PU.SEQUENCIAL_PRODUTO IS NULL THEN P.ID_CLASSIFICACAO_FISCAL ELSE PU.ID_CLASSIFICACAO_FISCAL END"
    "  LEFT JOIN TALVO_FIN.CLIENTE C2 ON C2.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
    "  LEFT JOIN TALVO_MAT.ESTADO ES ON ES.UF = C2.UF"
    "  LEFT JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO ISP ON ISP.ID_ITEM_SAIDA_PRODUTO ="
    "       (SELECT MIN(I.ID_ITEM_SAIDA_PRODUTO) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
    "         WHERE I.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA AND I.SEQUENCIAL_PRODUTO = DCI.SEQUENCIAL_PRODUTO)"
    "  LEFT JOIN TALVO_VEN.ITEM_GRUPO_ICMS IG ON IG.ID_ITEM_GRUPO_ICMS ="
    "       (SELECT MIN(G.ID_ITEM_GRUPO_ICMS) FROM TALVO_VEN.ITEM_GRUPO_ICMS G"
    "         WHERE G.SEQUENCIAL_GRUPO_ICMS ="
    "               CASE WHEN PU.SEQUENCIAL_PRODUTO IS NULL THEN P.SEQUENCIAL_GRUPO_ICMS ELSE PU.SEQUENCIAL_GRUPO_ICMS END"
    "           AND G.CODIGO_REGIAO_UF = ES.CODIGO_REGIAO_UF"
    "           AND G.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO)"
    " WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE";

// The returned items: quantity times unit price whatever the unit; the
// description with its product line's; the product's note followed by the
// item's lot numbers, cut to 85.
std::string SqlProdutos() {
  return std::string(
             "SELECT DCI.ID_DEVOLUCAO_CLIENTE_ITEM, DCI.QUANTIDADE, DCI.VALOR_UNITARIO,"
             " DCI.QUANTIDADE * DCI.VALOR_UNITARIO VALOR_TOTAL_PRODUTO, P.CODIGO_PRODUTO,"
             " SUBSTR(NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO), 1, 25) || '/' ||"
             " (SELECT SUBSTR(L.DESCRICAO, 1, 20) FROM TALVO_VEN.LINHA L WHERE L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA)"
             " DESCRICAO_PRODUTO,"
             " P.UNIDADE_MEDIDA CODIGO_UNIDADE_MEDIDA, ISP.ALIQUOTA_IPI,"
             " SUBSTR(P.OBSERVACAO || CASE WHEN TALVO_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE(DCI.ID_DEVOLUCAO_CLIENTE_ITEM)"
             "        IS NOT NULL THEN '     Lotes: ' ||"
             "        TALVO_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE(DCI.ID_DEVOLUCAO_CLIENTE_ITEM) END, 1, 85)"
             " OBSERVACAO_PRODUTO,"
             " CF.CODIGO_CLASSIFICACAO, IG.CODIGO_SITUACAO_TRIBUTARIA, IG.ALIQUOTA_ICMS, NS.NOTA_SAIDA") +
         kJuncoesItem + " ORDER BY DCI.ID_DEVOLUCAO_CLIENTE_ITEM";
}

// The ICMS notes of the returned items, each once.
std::string SqlObservacoesIcms() {
  return std::string("SELECT DISTINCT IG.OBSERVACAO") + kJuncoesItem +
         "   AND IG.OBSERVACAO IS NOT NULL ORDER BY IG.OBSERVACAO";
}

// The property of the first return's first invoice: its name and address,
// a blank district, "0" for what it lacks.
std::string SqlPropriedade() {
  return "SELECT P.NOME || '-' || NVL(P.ENDERECO, '0') ENDERECO, ' ' BAIRRO, NVL(P.CIDADE, '0') CIDADE,"
         " NVL(P.CEP, '0') CEP, NVL(P.UF, '0') UF, NVL(P.INSCRICAO_ESTADUAL, '0') INSCRICAO_PRODUTOR"
         "  FROM TALVO_AGR.PROPRIEDADE_RURAL P WHERE P.ID_PROPRIEDADE_RURAL = :propriedade";
}

// One line of the item area: a returned item, or a text row (an ICMS note,
// the referred invoices).
struct Linha {
  bool texto = false;
  std::string codigo, descricao, cst, unidade, observacao;
  double quantidade = 0, unitario = 0, total = 0;
  bool semAliquota = true;
  double aliquota = 0;
};

// The text's first piece of 55 and, when longer, characters 56 to 155.
std::vector<std::string> Pecas55(const std::string& t) {
  std::vector<std::string> p;
  if (t.empty()) return p;
  p.push_back(Copia(t, 1, 55));
  if (Comprimento(t) > 55) p.push_back(Copia(t, 56, 100));
  return p;
}

struct Endereco {
  bool propriedade = false;
  std::string endereco, bairro, cidade, cep, uf, inscricao;
};

class Pastrilo {
 public:
  Pastrilo(NotaDevolucao& n, const Endereco& e) : n_(n), rd_(n.rd), e_(e) {
    const std::string t = n_.NumeroInteiro();
    rodape_ = t.size() > 6 ? t.substr(t.size() - 6) : t;
    documento_ = n_.DocumentoCliente();
  }

  void Compoe() {
    const std::vector<Linha> linhas = Linhas();
    Cabecalho();
    impressao::Continuacao c;
    c.primeiraLinha = c.primeiraLinhaSeguinte = kPrimeiraLinha;
    c.capacidade = c.capacidadeSeguinte = kUltimaLinha - kPrimeiraLinha + 1;
    impressao::PaginasContinuadas* pp = nullptr;
    c.aTransportar = [this, &pp](int, double total) {
      rd_.Imp(pp->LinhaSeguinte(), 28, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", total));
    };
    c.asteriscos = [this](int) { Asteriscos(); };
    c.cabecalho = [this](int) { Cabecalho(); };
    c.deTransporte = [this](int, int linha, double total) {
      anteriorTexto_ = false;
      if (total != 0) rd_.Imp(linha, 1, "DE TRANSPORTE .....  " + Mascara(kMoeda, total));
    };
    impressao::PaginasContinuadas paginas(&rd_, c);
    pp = &paginas;
    for (const Linha& l : linhas) {
      const std::vector<std::string> pecas = Pecas55(JuntaLinhas(l.observacao));
      // A row keeps its note lines (a text row its blank line) on its page.
      const int precisa =
          (l.texto ? 0 : 1) + (l.texto && !anteriorTexto_ ? 1 : 0) + static_cast<int>(pecas.size());
      if (paginas.LinhaSeguinte() <= kUltimaLinha && paginas.LinhaSeguinte() + precisa - 1 > kUltimaLinha)
        paginas.Continua();
      if (l.texto) {
        // A text row after anything else (a row, the carried total) leaves a blank line before it.
        if (!anteriorTexto_) paginas.ProximaLinha();
        for (const auto& p : pecas) rd_.ImpF(paginas.ProximaLinha(), 2, p, {print::comp17});
        anteriorTexto_ = true;
      } else {
        Produto(paginas.ProximaLinha(), l);
        for (const auto& p : pecas) rd_.ImpF(paginas.ProximaLinha(), 8, p, {print::comp17});
        paginas.Soma(l.total);
        anteriorTexto_ = false;
      }
    }
    Rodape();
  }

 private:
  // The returned items, their ICMS notes, then the referred invoices' text.
  std::vector<Linha> Linhas() {
    std::vector<Linha> out;
    db::Database* banco = n_.nota.GetDatabase();
    const db::Value devolucao = n_.nota.FieldByName("ID_DEVOLUCAO_CLIENTE").Value();
    {
      db::Query q(banco);
      q.SQL().SetText(SqlProdutos());
      q.ParamByName("ID_DEVOLUCAO_CLIENTE").SetValue(devolucao);
      q.Open();
      for (; !q.Eof(); q.Next()) {
        Linha l;
        l.codigo = Campo(q, "CODIGO_PRODUTO");
        l.descricao = Campo(q, "DESCRICAO_PRODUTO");
        l.cst = Campo(q, "CODIGO_SITUACAO_TRIBUTARIA");
        l.unidade = Campo(q, "CODIGO_UNIDADE_MEDIDA");
        l.observacao = Campo(q, "OBSERVACAO_PRODUTO");
        l.quantidade = Numero(q, "QUANTIDADE");
        l.unitario = Numero(q, "VALOR_UNITARIO");
        l.total = db::RoundSignificant(Numero(q, "VALOR_TOTAL_PRODUTO"));
        l.semAliquota = Nulo(q, "ALIQUOTA_ICMS");
        l.aliquota = Numero(q, "ALIQUOTA_ICMS");
        out.push_back(l);
      }
    }
    {
      db::Query q(banco);
      q.SQL().SetText(SqlObservacoesIcms());
      q.ParamByName("ID_DEVOLUCAO_CLIENTE").SetValue(devolucao);
      q.Open();
      for (; !q.Eof(); q.Next()) {
        Linha l;
        l.texto = true;
        l.observacao = Campo(q, "OBSERVACAO");
        out.push_back(l);
      }
    }
    // The referred invoices as a text row of their own (never part of a statement).
    std::string referidas;
    {
      db::Query q(banco);
      q.SQL().SetText(SqlReferenciadas());
      q.ParamByName("ID_DEVOLUCAO_CLIENTE").SetValue(devolucao);
      q.Open();
      for (; !q.Eof(); q.Next())
        referidas += (referidas.empty() ? "DEVOLUCAO REFERENTE NF(s): " : "/") + Campo(q, "NOTA_SAIDA");
    }
    if (!referidas.empty()) {
      Linha l;
      l.texto = true;
      l.observacao = referidas;
      out.push_back(l);
    }
    return out;
  }

  void Cabecalho() {
    rd_.Imp(2, 75, "XX");
    rd_.Imp(7, 2, Copia(n_.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25));
    rd_.Imp(7, 34, n_.Texto("CODIGO_NATUREZA_OPERACAO"));
    rd_.Imp(10, 2, n_.Texto("RAZAO_SOCIAL_CLIENTE"));
    rd_.Imp(10, 64, documento_);
    rd_.Imp(10, 87, n_.Data("DATA_EMISSAO"));
    const bool p = e_.propriedade;
    rd_.Imp(12, 2, p ? e_.endereco : n_.Texto("ENDERECO_CLIENTE"));
    rd_.Imp(12, 48, p ? e_.bairro : n_.Texto("BAIRRO_CLIENTE"));
    rd_.Imp(12, 73, p ? e_.cep : n_.Texto("CEP_CLIENTE"));
    rd_.Imp(12, 87, Copia(n_.Data("DATA_ENTRADA"), 1, 10));
    rd_.Imp(14, 2, p ? e_.cidade : n_.Texto("CIDADE_CLIENTE"));
    rd_.Imp(14, 60, p ? e_.uf : n_.Texto("UF_CLIENTE"));
    rd_.Imp(14, 64, p ? e_.inscricao : n_.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
  }

  // The unit goes where the quantity starts: the quantity's leading blanks leave it showing.
  void Produto(int l, const Linha& i) {
    rd_.Imp(l, 2, i.codigo);
    rd_.Imp(l, 8, Copia(i.descricao, 1, 39));
    rd_.Imp(l, 48, i.cst);
    rd_.Imp(l, 53, i.unidade);
    rd_.Imp(l, 53, AlinhaDireita(Mascara("##0.000#", i.quantidade), 10));
    rd_.Imp(l, 65, AlinhaDireita(Mascara(kMoeda, i.unitario), 10));
    rd_.Imp(l, 79, AlinhaDireita(Mascara(kMoeda, i.total), 11));
    rd_.Imp(l, 94, i.semAliquota ? std::string("%") : Mascara("0", i.aliquota) + "%");
  }

  // The totals and carrier boxes of a page that continues, and its foot number.
  void Asteriscos() {
    rd_.Imp(40, 78, kRegistro);
    for (int l : {42, 44})
      for (int c : {8, 24, 50, 70, 82}) rd_.Imp(l, c, "******");
    rd_.Imp(47, 4, "****************"), rd_.Imp(47, 58, "***"), rd_.Imp(47, 60, "********"), rd_.Imp(47, 75, "***");
    rd_.Imp(49, 4, "****************"), rd_.Imp(49, 48, "****************"), rd_.Imp(49, 71, "***");
    rd_.Imp(49, 75, "*********");
    rd_.Imp(51, 10, "***"), rd_.Imp(51, 20, "*****"), rd_.Imp(51, 72, "*******"), rd_.Imp(51, 85, "*******");
    rd_.Imp(63, 5, rodape_);
  }

  std::string Volumes() {
    db::Query v(n_.nota.GetDatabase());
    v.SQL().SetText(
        "SELECT SUM(ns.quantidade_volumes) volumes FROM talvo_mat.nota_saida ns"
        "  JOIN talvo_ven.devolucao_cliente_nota dcn ON dcn.sequencial_nota_saida = ns.sequencial_nota_saida"
        " WHERE dcn.id_devolucao_cliente = :id_devolucao_cliente");
    v.ParamByName("id_devolucao_cliente").SetValue(n_.nota.FieldByName("ID_DEVOLUCAO_CLIENTE").Value());
    v.Open();
    return v.Eof() ? std::string() : Campo(v, "VOLUMES");
  }

  void Rodape() {
    const std::string obs = JuntaLinhas(n_.Texto("OBSERVACAO"));
    for (int k = 0; k < 3; ++k) {
      const std::string p = Copia(obs, 1 + 60 * k, 60);
      if (!p.empty()) rd_.ImpF(36 + k, 2, p, {print::comp17});
    }
    const auto moeda = [&](const char* c) { return Mascara(kMoeda, n_.Valor(c)); };
    rd_.Imp(40, 78, kRegistro);
    rd_.Imp(42, 8, moeda("BASE_ICMS")), rd_.Imp(42, 24, moeda("IMPOSTO_ICMS"));
    rd_.Imp(42, 50, "0,00"), rd_.Imp(42, 70, "0,00"), rd_.Imp(42, 82, moeda("TOTAL_PRODUTOS"));
    rd_.Imp(44, 8, moeda("FRETE")), rd_.Imp(44, 24, "0,00"), rd_.Imp(44, 50, "0,00");
    rd_.Imp(44, 70, moeda("VALOR_TOTAL_IPI")), rd_.Imp(44, 82, moeda("VALOR_TOTAL"));
    rd_.Imp(47, 4, n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    rd_.Imp(47, 58, n_.Texto("TIPO_FRETE"));
    rd_.Imp(47, 60, n_.Texto("PLACA_VEICULO"));
    rd_.Imp(47, 75, n_.Texto("CGC_TRANSPORTADORA"));
    rd_.Imp(49, 4, n_.Texto("ENDERECO_TRANSPORTADORA"));
    rd_.Imp(49, 48, n_.Texto("CIDADE_TRANSPORTADORA"));
    rd_.Imp(49, 71, n_.Texto("UF_TRANSPORTADORA"));
    rd_.Imp(49, 75, n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    rd_.Imp(51, 10, Volumes());
    rd_.Imp(51, 20, n_.Texto("ESPECIE_VOLUMES"));
    rd_.Imp(51, 72, AlinhaDireita(Mascara("#,##0.000", n_.Valor("PESO_BRUTO")), 9));
    rd_.Imp(51, 85, AlinhaDireita(Mascara("#,##0.000", n_.Valor("PESO_LIQUIDO")), 9));
    // The declaration's seven pieces, one a line, each later one led by a blank.
    const auto pecas = Pecas(kDeclaracao, 60, 7);
    for (size_t i = 0; i < pecas.size(); ++i)
      if (!pecas[i].empty()) rd_.ImpF(53 + static_cast<int>(i), 2, (i == 0 ? "" : " ") + pecas[i], {print::comp17});
    rd_.Imp(61, 5, n_.NumeroImpresso());
  }

  NotaDevolucao& n_;
  print::ImpressoraMatricial& rd_;
  const Endereco& e_;
  std::string rodape_, documento_;
  bool anteriorTexto_ = false;
};

// The return printed: marked "I", and each of its lots' stock-account
// entries takes the number as its document.
void GravaFechamento(db::Connection& c, double devolucao, double nota) {
  c.ExecuteWith("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'I' WHERE ID_DEVOLUCAO_CLIENTE = :id_devolucao_cliente",
                {{"id_devolucao_cliente", devolucao}});
  c.ExecuteWith(
      "UPDATE TALVO_VEN.CONTA_CORRENTE_PRODUTO SET DOCUMENTO = :nota"
      " WHERE SEQ_CONTA_CORRENTE IN (SELECT L.SEQUENCIAL_CONTA_CORRENTE"
      "          FROM TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE L"
      "          JOIN TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM I ON I.ID_DEVOLUCAO_CLIENTE_ITEM = L.ID_DEVOLUCAO_CLIENTE_ITEM"
      "          JOIN TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA N ON N.ID_DEVOLUCAO_CLIENTE_NOTA = I.ID_DEVOLUCAO_CLIENTE_NOTA"
      "         WHERE N.ID_DEVOLUCAO_CLIENTE = :id_devolucao_cliente)",
      {{"nota", nota}, {"id_devolucao_cliente", devolucao}});
}

// The address of the rural property of the first return's first invoice,
// for every return of the run.
Endereco EnderecoDaRun(db::Database& banco, db::Query& q) {
  Endereco e;
  q.First();
  if (q.Eof()) return e;
  db::Query r(&banco);
  r.SQL().SetText(SqlReferenciadas());
  r.ParamByName("ID_DEVOLUCAO_CLIENTE").SetValue(q.FieldByName("ID_DEVOLUCAO_CLIENTE").Value());
  r.Open();
  if (r.Eof() || Nulo(r, "ID_PROPRIEDADE_RURAL")) return e;
  db::Query p(&banco);
  p.SQL().SetText(SqlPropriedade());
  p.ParamByName("propriedade").SetValue(r.FieldByName("ID_PROPRIEDADE_RURAL").Value());
  p.Open();
  if (p.Eof()) return e;
  e.propriedade = true;
  e.endereco = Campo(p, "ENDERECO"), e.bairro = Campo(p, "BAIRRO"), e.cidade = Campo(p, "CIDADE");
  e.cep = Campo(p, "CEP"), e.uf = Campo(p, "UF"), e.inscricao = Campo(p, "INSCRICAO_PRODUTOR");
  return e;
}

}  // namespace

void ImprimeNotaDevolucaoPastrilo(void* /*dono*/, void* impressora) {
  print::ImpressoraMatricial& rd = *static_cast<print::ImpressoraMatricial*>(impressora);
  db::Database& banco = DataModule_Library->Database1;
  const db::Value controle = LeConfiguracao("controla_formulario");
  const bool sorteia = !controle.IsNull() && controle.AsFloat() == 0;
  // The queries open before the job: a failure here leaves no job behind.
  db::Query q(&banco);
  q.SQL().SetText(SqlNota());
  q.Open();
  const Endereco endereco = EnderecoDaRun(banco, q);
  impressao::Numeracao numeracao(banco);
  numeracao.saltaSeisZeros = true;
  impressao::Execucao e;
  e.pagina = {66, 140, print::TamanhoLPP::Seis, print::FonteTamanho::S12cpp};
  e.setup = true;  // a cancelled Setup ends the run: nothing printed, nothing written
  if (sorteia) e.numeracao = &numeracao;
  const nota_devolucao::Consultas consultas;
  impressao::Executa(rd, banco, q, e, [&]() -> impressao::Gravacao {
    const std::string situacao = q.FieldByName("SITUACAO_DEVOLUCAO").AsString();
    const std::string entrada = q.FieldByName("SITUACAO").AsString();
    const double empresa = q.FieldByName("CODIGO_EMPRESA").AsFloat();
    const double devolucao = q.FieldByName("ID_DEVOLUCAO_CLIENTE").AsFloat();
    // Each return its own number: drawn under the sequence lock for a return
    // not yet printed (not "T", its entry invoice neither printed nor
    // cancelled); any other prints its stored number (a reprint the one it
    // was printed under).
    const bool sorteada = sorteia && situacao != "I" && q.FieldByName("TIPO_NOTA").AsString() != "T" &&
                          entrada != "I" && entrada != "C";
    double numero = Nulo(q, "NOTA_ENTRADA") ? 0 : q.FieldByName("NOTA_ENTRADA").AsFloat();
    if (situacao == "I" && !Nulo(q, "NUMERO_NOTA_ENTRADA")) numero = q.FieldByName("NUMERO_NOTA_ENTRADA").AsFloat();
    if (sorteada) numero = numeracao.Proximo(empresa);
    NotaDevolucao n(rd, q, consultas, numero);
    Pastrilo(n, endereco).Compoe();
    if (situacao == "I") return {};
    return [devolucao, numero, empresa, sorteada](db::Connection& c) {
      if (sorteada) nota_devolucao::GravaDevolucaoImpressa(c, devolucao, numero, empresa);
      GravaFechamento(c, devolucao, numero);
    };
  });
  q.Close();
}

void RegistraLayoutNotaDevolucaoPastrilo() {
  RegistraLayoutImpressao("ImprimeNotaDevolucaoPastrilo", TipoImpressao::NotaDevolucao, ImprimeNotaDevolucaoPastrilo);
}
