/*
 * Runs the item loop shared by forms that print products and services in two blocks of a page, and
 * builds the queries that feed it. ImprimeNotas reopens both lists for each invoice and hands them
 * to the form's composition. Itens, once called on them, alternates between a product row and
 * ImprimeItem, which prints services and changes the page through TrocaPagina. The loop decides
 * lines, pieces, counts and totals, while the form's overrides do the drawing. Conta runs before
 * the first row because its budget and pass count decide whether the last product waits.
 */
#include "printing/U_ImpressaoNotaAvulsaServicos.h"

#include <algorithm>

#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "printing/U_ImpressaoNotaSaida.h"

namespace nota_avulsa_servicos {

namespace {

// The mark is inserted as raw text, so it must be something SQL accepts between SELECT and the
// first column. The trailing blank is needed because the callers' text starts right at a column
// name.
std::string Select(const std::string& marca) { return "SELECT " + (marca.empty() ? "" : marca + " "); }

std::string Preparada(const std::string& descricao) { return JuntaLinhas(RemoveAcentosSimbolos(descricao)); }

// Division rounded up, for a width above 0: with width 45, a length of 45 gives 1, 46 gives 2 and
// 0 gives 0.
int PecasDe(int comprimento, int largura) { return (comprimento + largura - 1) / largura; }

}  // namespace

// The outer joins keep a line whose product or tax classification is missing. Unit '0' blanks out
// quantity and unit value only; VALOR_TOTAL stays as stored and still enters the totals.
std::string SqlProdutos(const std::string& marca) {
  return Select(marca) +
         "NS.CODIGO_PRODUTO, 'I' TIPO, NS.DESCRICAO,"
         " DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE, NS.PESO,"
         " DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.VALOR_UNITARIO) VALOR_UNITARIO, NS.VALOR_TOTAL, NS.INSS,"
         " NS.IRRF, NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA,"
         " CF.CODIGO_CLASSIFICACAO, CF.CODIGO_NCM CLASSIFICACAO_FISCAL, NS.SEQUENCIAL_ITEM_NOTA_SERVICO,"
         " NS.CODIGO_NATUREZA_OPERACAO"
         "  FROM TALVO_MAT.ITEM_NOTA_SERVICO NS"
         "  LEFT JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO"
         "  LEFT JOIN TALVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL"
         " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :seq_nota AND NS.TIPO = 'P'"
         " ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO";
}

// Returns the same column names as SqlProdutos, with constants for the classification, so a form
// can read either list by the same names.
std::string SqlServicos(const std::string& marca) {
  return Select(marca) +
         "NS.SEQUENCIAL_ITEM_NOTA_SERVICO, 'I' TIPO, NS.CODIGO_PRODUTO,"
         " NS.DESCRICAO, DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE,"
         " DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.VALOR_UNITARIO) VALOR_UNITARIO,"
         " NS.CODIGO_NATUREZA_OPERACAO, NS.PESO, NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.IPI_VALOR, NS.ICMS,"
         " NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA, 0 CODIGO_CLASSIFICACAO,"
         " '' CLASSIFICACAO_FISCAL"
         "  FROM TALVO_MAT.ITEM_NOTA_SERVICO NS"
         " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :seq_nota AND NS.TIPO = 'S'"
         " ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO";
}

// A sum without grouping returns one row even when the invoice has no service lines; both columns
// are then null.
std::string SqlTotalServicos(const std::string& marca) {
  return Select(marca) +
         "SUM(I.VALOR_TOTAL) VALOR_TOTAL_SERVICO, MAX(I.ISS) ALIQUOTA_ISS"
         "  FROM TALVO_MAT.ITEM_NOTA_SERVICO I"
         " WHERE I.SEQUENCIAL_NOTA_SAIDA = :Sequencial AND I.TIPO = 'S'";
}

std::string SqlTotalProdutos(const std::string& marca) {
  return Select(marca) +
         "SUM(I.VALOR_TOTAL) VALOR_TOTAL_PRODUTO"
         "  FROM TALVO_MAT.ITEM_NOTA_SERVICO I"
         " WHERE I.SEQUENCIAL_NOTA_SAIDA = :Sequencial AND I.TIPO = 'P'";
}

std::string DocumentoTransportadora(const std::string& cgc) {
  if (SomenteNumeros(cgc).empty()) return cgc;
  std::string numero = cgc;
  return FormataCnpj(numero);
}

std::string SqlValorIss(const std::string& marca) {
  return Select(marca) +
         "SUM(NVL(IMPOSTO_DEBITADO, 0)) VALOR_ISS FROM TALVO_FIS.TRIBUTACAO_SAIDA"
         " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND CODIGO_TIPO_IMPOSTO = 11";
}

ProdutosServicos::ProdutosServicos(print::ImpressoraMatricial& rd, db::Query& produtos, db::Query& servicos,
                                   Blocos b)
    : rd_(rd), produtos_(produtos), servicos_(servicos), b_(b) {}

double ProdutosServicos::ValorDe(db::Query& q, const char* coluna) {
  const db::Field& f = q.FieldByName(coluna);
  return f.IsNull() ? 0.0 : f.AsFloat();
}

// Pages are numbered from 1 but stored from 0. With no valid current page the line counts as free.
bool ProdutosServicos::LinhaLivre(int linha) const {
  const auto& paginas = rd_.Paginas();
  const int atual = rd_.PaginaAtual();
  if (atual < 1 || atual > static_cast<int>(paginas.size())) return true;
  return RetiraEspacos(paginas[static_cast<size_t>(atual - 1)].Texto(linha)).empty();
}

// The budget and passes, from the descriptions as stored.
void ProdutosServicos::Conta() {
  // With width 45 and extraMaximo 4, a product of 100 characters adds 1 + min(4, 3) = 4 to the
  // budget, and one of 45 adds 1. A service of 100 adds 3 and one pass; a short service adds only
  // the pass. Both queries are left on their first row, where Itens starts.
  orcamento_ = 0, passes_ = 0;
  const int w = b_.larguraContagem;
  for (produtos_.First(); !produtos_.Eof(); produtos_.Next()) {
    ++orcamento_;
    const int n = nota_saida::Comprimento(produtos_.FieldByName("DESCRICAO").AsString());
    if (n > w) orcamento_ += std::min(b_.extraMaximo, PecasDe(n, w));
  }
  for (servicos_.First(); !servicos_.Eof(); servicos_.Next()) {
    ++passes_;
    const int n = nota_saida::Comprimento(servicos_.FieldByName("DESCRICAO").AsString());
    if (n > w) orcamento_ += PecasDe(n, w);
  }
  produtos_.First();
  servicos_.First();
}

void ProdutosServicos::Itens() {
  Conta();
  totalProdutos = totalServicos = retido = 0;
  pendente_.clear();
  trocaPagina_ = forca_ = false;
  linhaProduto = b_.produtoPrimeira;
  linhaServico = b_.servicoPrimeira;
  contaProdutos_ = contaServicos_ = 0;
  while (!produtos_.Eof() || !servicos_.Eof()) {
    const int antes = impressas_, pagina = pagina_;
    // Each product row takes 1 off the budget and the extras are never taken off, so a budget of 1
    // means the last product of an invoice whose descriptions added no extras. With passesRetidas
    // 12 that product is held while 13 or more passes remain.
    const bool libera = orcamento_ > 1 || (orcamento_ == 1 && passes_ <= b_.passesRetidas);
    if (!produtos_.Eof() && (libera || forca_) && Omitida()) {
      forca_ = false;
      totalProdutos += ValorDe(produtos_, "VALOR_TOTAL");
      // Counted as progress although nothing is drawn; otherwise the check at the end of the pass
      // would set forca_.
      ++impressas_;
      produtos_.Next();
      ++linhaProduto;
      --orcamento_;
    } else if (!produtos_.Eof() && (libera || forca_)) {
      forca_ = false;
      // The full value is added before any piece prints, so a page change in the middle of the
      // description already carries it.
      totalProdutos += ValorDe(produtos_, "VALOR_TOTAL");
      Produto(linhaProduto);
      ++contaProdutos_;
      ++impressas_;
      const std::string d = Preparada(produtos_.FieldByName("DESCRICAO").AsString());
      PecaProduto(linhaProduto, nota_saida::Copia(d, 1, b_.pecaPrimeira));
      for (int k = 1, inicio = b_.pecaPrimeira; k < b_.pecasProduto && nota_saida::Comprimento(d) > inicio;
           ++k, inicio += b_.pecaSeguinte) {
        ++linhaProduto;
        ++contaProdutos_;
        // Runs after the piece's line is counted and before it is drawn. If that count fills the
        // block, services print and the page changes first, and the piece lands on the line
        // TrocaPagina has just set. The query must still be on this row, hence Next only after the
        // last piece.
        ImprimeItem();
        PecaProduto(linhaProduto, nota_saida::Copia(d, inicio + 1, b_.pecaSeguinte));
      }
      produtos_.Next();
      ++linhaProduto;
      --orcamento_;
    }
    ImprimeItem();
    // A held product with nothing else able to print: it prints now.
    if (impressas_ == antes && pagina_ == pagina) forca_ = true;
  }
}

void ProdutosServicos::ImprimeItem() {
  if (produtos_.Eof() || contaProdutos_ >= b_.produtoCapacidade) {
    // Under this rule a carry-in line no longer counts against the service block, since its 1 is
    // reset here.
    if (b_.contagemPorPassada) contaServicos_ = 0;
    while (!servicos_.Eof() && contaServicos_ < b_.servicoCapacidade) {
      // While products remain, the pass that would take passes_ from 1 to 0 waits for a later
      // page.
      if (!produtos_.Eof() && passes_ == 1) break;
      ++contaServicos_;
      ++impressas_;
      if (pendente_.empty() && ServicoProprio(linhaServico)) {
        servicos_.Next();
        ++linhaServico;
        --passes_;
        continue;
      }
      // Empty pending text means a new service row: its value, columns and description are taken
      // once. Otherwise the pass goes on with the same row and prints only further pieces.
      if (pendente_.empty()) {
        totalServicos += ValorDe(servicos_, "VALOR_TOTAL");
        Servico(linhaServico);
        pendente_ = Preparada(servicos_.FieldByName("DESCRICAO").AsString());
        irrfImpresso_ = false;
      }
      const auto tira = [&] {
        const std::string peca = nota_saida::Copia(pendente_, 1, b_.pecaServico);
        pendente_ = nota_saida::Copia(pendente_, b_.pecaServico + 1, nota_saida::Comprimento(pendente_));
        return peca;
      };
      PecaServico(linhaServico, tira(), false);
      // A single leftover character does not open a second line; it stays pending and becomes the
      // next pass's piece. With pieces of 80, a text of 81 takes two passes and one of 160 takes
      // one.
      if (nota_saida::Comprimento(pendente_) >= 2) {
        if (contaServicos_ == b_.servicoCapacidade) {
          // Moves past the piece just printed, so the carry-out line does not overwrite it.
          ++linhaServico;
          break;  // the rest goes on the next page
        }
        ++linhaServico;
        ++contaServicos_;
        PecaServico(linhaServico, tira(), true);
      }
      const double irrf = ValorDe(servicos_, "IRRF");
      if (irrf > 0 && (b_.irrfPorPassada || !irrfImpresso_)) {
        // Added once per service row even when the line repeats on every pass: 1000.00 at 1.5 adds
        // 15.00. The IRRF line advances linhaServico but is not counted in contaServicos_.
        if (!irrfImpresso_) retido += ValorDe(servicos_, "VALOR_TOTAL") * irrf / 100;
        irrfImpresso_ = true;
        ++linhaServico;
        Irrf(linhaServico, irrf, retido);
      }
      if (pendente_.empty()) servicos_.Next();
      ++linhaServico;
      --passes_;
    }
    FimServicos();
    trocaPagina_ = !(produtos_.Eof() && servicos_.Eof() && pendente_.empty());
  }
  if (trocaPagina_) TrocaPagina();
}

void ProdutosServicos::ATransportar(int linha, double total, bool) {
  rd_.Imp(linha, 28, "A TRANSPORTAR....    " + nota_saida::Mascara("##,###,##0.00", total));
}

void ProdutosServicos::TrocaPagina() {
  // Carry-out lines and void marks belong to the page being left, so they come before Novapagina;
  // pagina_ is raised before the header so that Pagina() already gives the new number.
  if (totalProdutos > 0) ATransportar(linhaProduto, totalProdutos, false);
  if (totalServicos > 0) ATransportar(linhaServico, totalServicos, true);
  Inutiliza();
  rd_.Novapagina();
  ++pagina_;
  CabecalhoSeguinte();
  linhaProduto = b_.produtoSeguinte;
  linhaServico = b_.servicoPrimeira;
  contaProdutos_ = contaServicos_ = 0;
  trocaPagina_ = false;
  if (totalProdutos > 0) {
    DeTransporte(linhaProduto, totalProdutos, false);
    contaProdutos_ = 1;
    ++linhaProduto;
  }
  if (totalServicos > 0) {
    DeTransporte(linhaServico, totalServicos, true);
    contaServicos_ = 1;
    ++linhaServico;
  }
}

void ImprimeNotas(print::ImpressoraMatricial& rd, db::Database& banco, db::Query& q, const impressao::Execucao& e,
                  const nota_avulsa::Consultas& consultas, const std::string& sqlProdutos,
                  const std::string& sqlServicos, const ComposicaoNota& compoe, GravacaoNota grava) {
  if (!grava) grava = &nota_avulsa::GravaNotaImpressa;
  db::Query produtos(&banco), servicos(&banco);
  produtos.SQL().SetText(sqlProdutos);
  servicos.SQL().SetText(sqlServicos);
  impressao::Executa(rd, banco, q, e, [&]() -> impressao::Gravacao {
    nota_avulsa::NotaAvulsa n(rd, q, consultas);
    for (db::Query* lista : {&produtos, &servicos}) {
      lista->Close();
      lista->ParamByName("seq_nota").SetValue(q.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
      lista->Open();
    }
    compoe(n, produtos, servicos);
    // An empty Gravacao means a reprint writes nothing back.
    if (n.Reimpressao()) return {};
    const double chave = q.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
    const double numero = n.Numero();
    const double empresa = n.Valor("CODIGO_EMPRESA");
    // Captured by value because the write-back outlives this lambda, and n with it.
    return [grava, chave, numero, empresa](db::Connection& c) { grava(c, chave, numero, empresa); };
  });
}

}  // namespace nota_avulsa_servicos
