#include "frame/TelasMenu.h"

#include <stdexcept>

#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Receber_Novo.h"
#include "purchases/U_Nota_Entrada_Novo.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_TALVO.h"
#include "frame/ExibeTelaExportada.h"

namespace frame {

std::string TelasMenu(const std::vector<TelaMenu>& telas, const std::string& nome, bool modal) {
  if (nome.empty()) {
    std::string lista;
    for (const TelaMenu& t : telas) lista += std::string(t.nome) + "\t" + t.titulo + "\n";
    return lista;
  }
  for (const TelaMenu& t : telas)
    if (nome == t.nome) {
      t.abre(modal);
      return "";
    }
  throw std::runtime_error("A biblioteca não tem a tela " + nome + ".");
}

void Ex_TF_Titulo_Receber_Novo(bool modal) {
  // Owned by the library's application object, as a form export's screen; the
  // detail and the dialogs find the list through F_Titulo_Receber_Novo.
  TF_Titulo_Receber_Novo* lista = LibraryApplication().CreateForm<TF_Titulo_Receber_Novo>();
  F_Titulo_Receber_Novo = lista;
  // It opens on the company the clerk entered, its open titles.
  lista->SelecionaEmpresa(EmpresaAtual());
  lista->PreparaPesquisa();
  ExibeTelaExportada(lista, modal);
}

void Ex_TF_Nota_Entrada_Novo(bool modal) {
  // The header form and the import find the list through F_Nota_Entrada_Novo; showing it runs
  // its search on the current company.
  TF_Nota_Entrada_Novo* lista = LibraryApplication().CreateForm<TF_Nota_Entrada_Novo>();
  F_Nota_Entrada_Novo = lista;
  ExibeTelaExportada(lista, modal);
}

void Ex_TF_Titulo_Pagar(bool modal) {
  // The detail finds the list through F_Titulo_Pagar; showing it runs its search.
  TF_Titulo_Pagar* lista = LibraryApplication().CreateForm<TF_Titulo_Pagar>();
  F_Titulo_Pagar = lista;
  ExibeTelaExportada(lista, modal);
}

}  // namespace frame
