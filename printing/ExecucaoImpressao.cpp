#include "printing/ExecucaoImpressao.h"

#include <cmath>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "printing/U_ImpressaoNotaSaida.h"

namespace impressao {

void AplicaPagina(print::ImpressoraMatricial& rd, const Pagina& p) {
  rd.TamanhoQteLinhas = p.linhas;
  rd.TamanhoQteColunas = p.colunas;
  rd.TamanhoQteLPP = p.lpp;
  rd.FonteTamanhoPadrao = p.fonte;
  if (p.gerenciador) rd.UsaGerenciadorImpr = true;
  if (p.preview) rd.OpcoesPreview.Preview = true;
}

void AplicaDialogoImpressao(const ui::PrintDialog& dialogo, print::ImpressoraMatricial& rd) {
  if (!dialogo.FileName.empty()) {
    rd.ArquivoPdf = dialogo.FileName;
  } else {
    rd.ArquivoPdf.clear();
    if (!dialogo.PrinterName.empty()) rd.Impressora = dialogo.PrinterName;
  }
  rd.Copias = dialogo.Copies;
}

// --- numbering -----------------------------------------------------------------------

Numeracao::Numeracao(db::Database& banco, std::string marcaPrograma) : banco_(banco), marca_(std::move(marcaPrograma)) {}

Numeracao::~Numeracao() {
  try {
    Desfaz();
  } catch (...) {
  }
}

double Numeracao::Proximo(double empresa) {
  const auto anterior = ultimo_.find(empresa);
  double numero;
  if (anterior != ultimo_.end()) {
    numero = anterior->second + 1;
  } else {
    if (!transacao_) {
      if (!banco_.InTransaction()) banco_.StartTransaction();
      transacao_ = true;
    }
    db::Connection& c = banco_.Session();
    // The lock first: the row's presence and the number are read under it.
    numero = nota_saida::ProximoNumeroNota(c, empresa, true, marca_);
    if (origem) numero = origem(c, empresa);
    const bool temLinha = origem ||
        c.QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :empresa",
                     {{"empresa", empresa}})
            .AsInteger() > 0;
    if (!temLinha)
      nota_saida::Recusa("Não há sequência de notas fiscais cadastrada para a empresa " +
                         db::FormatFloat("0", empresa) + ".");
  }
  if (saltaSeisZeros) {
    const std::string texto = db::FormatFloat("0", numero);
    if (texto.size() > 6 && texto.compare(texto.size() - 6, 6, "000000") == 0) numero += 1;
  }
  ultimo_[empresa] = numero;
  return numero;
}

void Numeracao::Confirma() {
  if (transacao_ && banco_.InTransaction()) banco_.Commit();
  transacao_ = false;
  ultimo_.clear();
}

void Numeracao::Desfaz() {
  if (transacao_ && banco_.InTransaction()) banco_.Rollback();
  transacao_ = false;
  ultimo_.clear();
}

// --- the run ---------------------------------------------------------------------------

namespace {

class Corrida {
 public:
  Corrida(print::ImpressoraMatricial& rd, db::Database& banco, const Execucao& e) : rd_(rd), banco_(banco), e_(e) {}

  // Opens a job and asks the printer's set-up; false when the clerk cancelled.
  bool Abre() {
    rd_.Abrir();
    if (e_.setup && !rd_.Setup()) {
      rd_.Abortar();
      return false;
    }
    documentos_ = 0;
    return true;
  }

  bool TemDocumento() const { return documentos_ > 0; }

  void Conta(Gravacao g) {
    if (g) livro_.push_back(std::move(g));
    ++documentos_;
  }

  // Closes the job: nothing in it is dropped; what went out is written back.
  void Fecha() {
    if (documentos_ == 0) {
      rd_.Abortar();
    } else {
      rd_.Fechar();
    }
    documentos_ = 0;
    std::vector<Gravacao> livro = std::move(livro_);
    livro_.clear();
    Numeracao* n = e_.numeracao;
    if (!rd_.Saiu()) {
      if (n) n->Desfaz();
      return;
    }
    if (n && n->EmAndamento()) {
      // The numbers were drawn in this transaction: they and their documents commit together.
      try {
        for (const Gravacao& g : livro) g(banco_.Session());
      } catch (...) {
        n->Desfaz();
        throw;
      }
      n->Confirma();
      gravados_ += static_cast<int>(livro.size());
      return;
    }
    for (const Gravacao& g : livro) {
      const bool propria = !banco_.InTransaction();
      if (propria) banco_.StartTransaction();
      try {
        g(banco_.Session());
        banco_.Commit();
      } catch (...) {
        if (propria && banco_.InTransaction()) banco_.Rollback();
        throw;
      }
      ++gravados_;
    }
  }

  // The stop: the document in progress is dropped, the job goes with those
  // before it.
  void Interrompe(int paginaInicial) {
    if (rd_.Aberto()) rd_.DescartaPaginasDesde(paginaInicial);
    Fecha();
  }

  void Desiste() {
    livro_.clear();
    if (e_.numeracao) e_.numeracao->Desfaz();
  }

  int Gravados() const { return gravados_; }

 private:
  print::ImpressoraMatricial& rd_;
  db::Database& banco_;
  const Execucao& e_;
  std::vector<Gravacao> livro_;
  int documentos_ = 0;
  int gravados_ = 0;
};

}  // namespace

int Executa(print::ImpressoraMatricial& rd, db::Database& banco, db::Query& documentos, const Execucao& e,
            const std::function<Gravacao()>& compoe) {
  if (e.confirma && !e.confirma()) return 0;
  AplicaPagina(rd, e.pagina);
  Corrida corrida(rd, banco, e);
  if (!e.umTrabalhoPorDocumento && !corrida.Abre()) {
    corrida.Desiste();
    return 0;
  }
  for (documentos.First(); !documentos.Eof(); documentos.Next()) {
    if (e.umTrabalhoPorDocumento) {
      if (!corrida.Abre()) {
        corrida.Desiste();
        return corrida.Gravados();
      }
    } else if (corrida.TemDocumento()) {
      rd.Novapagina();
    }
    const int inicio = rd.PaginaAtual();
    Gravacao g;
    try {
      g = compoe();
    } catch (...) {
      try {
        corrida.Interrompe(inicio);
      } catch (...) {
        // A failure ending the job is told; the one that stopped the run is what passes on.
        nota_saida::AvisaFalhaAoEncerrar(rd.Saiu() ? "gravar o que já foi impresso" : "fechar o trabalho de impressão");
        corrida.Desiste();
      }
      try {
        throw;
      } catch (const nota_saida::RecusaLayout& recusa) {
        ui::MessageDlg(recusa.what(), ui::mtInformation, ui::mbOK);
        ui::Abort();
      }
    }
    corrida.Conta(std::move(g));
    if (e.umTrabalhoPorDocumento) corrida.Fecha();
  }
  if (!e.umTrabalhoPorDocumento) corrida.Fecha();
  return corrida.Gravados();
}

double EmpresaDaSelecao(db::Database& banco, const std::string& tabela, const std::string& chave) {
  const db::Value v = banco.Session().QueryValue("SELECT MAX(CODIGO_EMPRESA) CODIGO_EMPRESA FROM " + tabela + " WHERE " +
                                                 chave + " IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)");
  return v.IsNull() ? 0 : v.AsFloat();
}

void DespachaIrma(double empresa, const std::map<int, std::function<void()>>& irmas) {
  if (empresa != std::floor(empresa)) return;
  const auto irma = irmas.find(static_cast<int>(empresa));
  if (irma == irmas.end()) return;
  irma->second();
  ui::Abort();
}

}  // namespace impressao
